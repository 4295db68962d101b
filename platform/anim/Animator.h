#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AnimClip.h"
#include "core/Component.h"
#include "core/Event.h"

namespace mj {

class Node;

// Plays keyframe clips by state name on its node and the node's descendants.
class Animator : public Component {
  public:
    // Loops one update may cross with their events fired; the rest of a longer step is skipped.
    static constexpr int MAX_WRAPS = 16;

    using ClipRef = std::shared_ptr<const AnimClip>;

    std::string defaultState;
    Event<const std::string&> onEvent;

    void AddState(const std::string& name, ClipRef clip);
    bool HasState(const std::string& name) const { return _states.contains(name); }

    // Starts the state from time 0 and poses it at once; false (and nothing changes) if unknown.
    bool Play(const std::string& name);
    const std::string& CurrentState() const { return _current; }
    bool IsPlaying() const { return _playing; }
    float NormalizedTime() const;

    void SetFloat(const std::string& name, float value) { _parameters[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const;

    // Back to the pose from before any animation, then the default state at time 0.
    void Reset();
    void Update(float deltaTime);

    std::unique_ptr<Component> Clone() const override;

  private:
    // One animated property of one node, with its value from before any animation.
    struct Binding {
        std::string path;
        AnimProperty property;
        std::array<float, 4> initial{};
        bool captured = false;
        Node* target = nullptr;
    };
    struct State {
        ClipRef clip;
        std::vector<int> bindingOfTrack;  // index into _bindings per track
    };

    void Bind();
    int BindingFor(const std::string& path, AnimProperty property);
    void Apply(const State& state, float time);
    void Advance(const State& state, float step);
    // Fires events in (from, to], or [from, to] when includeFrom; false if a handler switched state.
    bool FireEvents(const AnimClip& clip, float from, float to, bool includeFrom);
    float Speed(const AnimClip& clip) const;
    const State* CurrentStatePtr() const;

    std::map<std::string, State> _states;
    std::map<std::string, float> _parameters;
    std::vector<Binding> _bindings;
    bool _bound = false;
    bool _started = false;
    std::string _current;
    bool _playing = false;
    bool _fresh = false;  // nothing advanced since Play, so events at time 0 are still due
    float _time = 0;
    unsigned _playCount = 0;
};

// Advances every enabled animator on an active node below root (root included).
void UpdateAnimators(Node& root, float deltaTime);

}  // namespace mj
