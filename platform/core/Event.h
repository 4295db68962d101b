#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mj {

// Removes its handler from the event when destroyed or reset; safe if the event is gone first.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : _unsubscribe(std::exchange(o._unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _unsubscribe = std::exchange(o._unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (auto f = std::exchange(_unsubscribe, nullptr)) f();
    }
    explicit operator bool() const { return static_cast<bool>(_unsubscribe); }

  private:
    std::function<void()> _unsubscribe;
};

// Ordered multicast delegate. Handlers added or removed while it fires take effect
// from the next call; a handler removed during a call is not run afterwards in it.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler h) {
        uint64_t id = ++_state->nextId;
        _state->entries.push_back({id, std::make_shared<Handler>(std::move(h))});
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    // Holds its own reference to the handler list, so a handler may destroy the event's owner.
    void Invoke(Args... args) const {
        std::shared_ptr<State> state = _state;
        auto snapshot = state->entries;
        for (auto& e : snapshot) {
            if (!state->Has(e.id)) continue;
            (*e.handler)(args...);
        }
    }

    void Clear() { _state->entries.clear(); }
    size_t Count() const { return _state->entries.size(); }

  private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> entries;
        uint64_t nextId = 0;
        void Remove(uint64_t id) {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool Has(uint64_t id) const {
            for (auto& e : entries)
                if (e.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace mj
