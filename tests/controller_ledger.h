#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/Event.h"
#include "shell/IController.h"
#include "shell/StateController.h"

namespace mj::testing {

// Every controller instance the state controller made current, with how often it was disposed.
// Instances are told apart by the order they came in: an address may be reused once one is gone.
class ControllerLedger {
  public:
    // Starts from the controller that is current now.
    void Watch(StateController& states) {
        _lives.clear();
        _stray = 0;
        if (IController* current = states.CurrentController()) _lives.push_back({current, current->Name()});
        _current = states.OnCurrent.Subscribe([this](const IController& c) {
            _lives.push_back({&c, c.Name()});
        });
        _disposed = states.OnDisposed.Subscribe([this](const IController& c) { Disposed(c); });
    }

    // What is wrong with the lives so far: every instance but the current one disposed exactly once,
    // the current one not at all. Empty when all is well.
    std::string Problems(const IController* current) const {
        std::ostringstream out;
        if (_stray) out << _stray << " disposal(s) of a controller never made current; ";
        if (_lives.empty() || _lives.back().at != current)
            out << "the newest controller is not the current one; ";
        for (size_t i = 0; i < _lives.size(); ++i) {
            int expected = i + 1 == _lives.size() ? 0 : 1;
            if (_lives[i].disposals != expected)
                out << _lives[i].name << " #" << i << " disposed " << _lives[i].disposals << " times; ";
        }
        return out.str();
    }

    // Forgets the settled lives; the current controller stays on the books.
    void KeepCurrent() {
        if (!_lives.empty()) _lives.erase(_lives.begin(), _lives.end() - 1);
    }

  private:
    struct Life {
        const IController* at;
        std::string name;
        int disposals = 0;
    };

    void Disposed(const IController& c) {
        for (auto it = _lives.rbegin(); it != _lives.rend(); ++it)
            if (it->at == &c) {
                ++it->disposals;
                return;
            }
        ++_stray;
    }

    std::vector<Life> _lives;
    int _stray = 0;
    Subscription _current, _disposed;
};

}  // namespace mj::testing
