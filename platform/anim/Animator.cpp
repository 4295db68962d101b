/*
 * Plays named clips on the nodes below the animator's own node. Each track is tied to a binding, a
 * pair of path and property shared by all states, which remembers the target node and the value it
 * had before animation. Play selects a state and writes its first pose; Update then moves the time
 * on, writes the new pose and raises the events crossed. Bind must run before Apply, which looks
 * targets up by the indices Bind has made. Handlers may call Play or Reset in the middle of an
 * update, and the play count is how the running update notices.
 */
#include "Animator.h"

#include <algorithm>
#include <cmath>

#include "core/Node.h"
#include "core/SpriteRenderer.h"

namespace mj {

namespace {

using Values = std::array<float, 4>;

Values FromVec(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}

Values ReadProperty(const Node& node, AnimProperty property) {
    switch (property) {
        case AnimProperty::Position:
            return FromVec(node.LocalPosition());
        case AnimProperty::Rotation:
            return FromVec(node.LocalRotation());
        case AnimProperty::Scale:
            return FromVec(node.LocalScale());
        case AnimProperty::Active:
            return {node.ActiveSelf() ? 1.f : 0.f, 0, 0, 0};
        case AnimProperty::Color:
            if (auto* sr = node.GetComponent<SpriteRenderer>())
                return {sr->color.r, sr->color.g, sr->color.b, sr->color.a};
            // Without a sprite renderer the colour reads as white, and WriteProperty later ignores
            // it.
            return {1, 1, 1, 1};
    }
    return {};
}

// Two components set x and y only; a single rotation value is z.
Vec3 Merge(Vec3 current, const Values& v, int components, bool singleIsZ) {
    if (components == 1 && singleIsZ) return {current.x, current.y, v[0]};
    if (components == 2) return {v[0], v[1], current.z};
    return {v[0], v[1], v[2]};
}

void WriteProperty(Node& node, AnimProperty property, const Values& v, int components) {
    switch (property) {
        case AnimProperty::Position:
            node.SetLocalPosition(Merge(node.LocalPosition(), v, components, false));
            break;
        case AnimProperty::Rotation:
            node.SetLocalRotation(Merge(node.LocalRotation(), v, components, true));
            break;
        case AnimProperty::Scale:
            node.SetLocalScale(Merge(node.LocalScale(), v, components, false));
            break;
        case AnimProperty::Active:
            node.SetActive(v[0] > 0.5f);
            break;
        case AnimProperty::Color:
            if (auto* sr = node.GetComponent<SpriteRenderer>()) sr->color = {v[0], v[1], v[2], v[3]};
            break;
    }
}

// Initial values are read in full, so Reset writes them back in full, even if a track only sets x
// and y.
int FullComponents(AnimProperty property) {
    if (property == AnimProperty::Active) return 1;
    return property == AnimProperty::Color ? 4 : 3;
}

}  // namespace

// Replaces a state of the same name. The new entry has no binding indices yet, so clearing _bound
// makes the next Bind rebuild them; existing bindings keep their initial values.
void Animator::AddState(const std::string& name, ClipRef clip) {
    _states[name] = State{std::move(clip), {}};
    _bound = false;
}

float Animator::GetFloat(const std::string& name, float fallback) const {
    auto it = _parameters.find(name);
    return it == _parameters.end() ? fallback : it->second;
}

// A loop stays below 1 because its time is wrapped, a finished one-shot gives exactly 1, and so
// does a clip of no length. With no current state the result is 0.
float Animator::NormalizedTime() const {
    const State* state = CurrentStatePtr();
    if (!state) return 0;
    return state->clip->length > 0 ? _time / state->clip->length : 1;
}

const Animator::State* Animator::CurrentStatePtr() const {
    auto it = _states.find(_current);
    return it == _states.end() ? nullptr : &it->second;
}

// Reuses the binding of an equal path and property, so two states that move the same node share
// one initial value.
int Animator::BindingFor(const std::string& path, AnimProperty property) {
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i].path == path && _bindings[i].property == property) return static_cast<int>(i);
    _bindings.push_back({path, property});
    return static_cast<int>(_bindings.size()) - 1;
}

void Animator::Bind() {
    if (!_bound) {
        for (auto& [name, state] : _states) {
            state.bindingOfTrack.clear();
            for (const AnimTrack& track : state.clip->tracks)
                state.bindingOfTrack.push_back(BindingFor(track.path, track.property));
        }
        _bound = true;
    }
    // Targets that are still missing are looked for again next time.
    for (Binding& b : _bindings) {
        if (b.target) continue;
        b.target = GetNode()->Find(b.path);
        // Taken once, when the target is first found and before Apply can write to it; a later
        // reading would take an animated value for the initial one.
        if (b.target && !b.captured) {
            b.initial = ReadProperty(*b.target, b.property);
            b.captured = true;
        }
    }
}

void Animator::Apply(const State& state, float time) {
    const auto& tracks = state.clip->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        Node* target = _bindings[state.bindingOfTrack[i]].target;
        if (target) WriteProperty(*target, tracks[i].property, tracks[i].Sample(time), tracks[i].components);
    }
}

// Playing the current state again restarts it. A disabled animator records the state but leaves
// the nodes untouched, and an unknown name changes nothing.
bool Animator::Play(const std::string& name) {
    auto it = _states.find(name);
    if (it == _states.end()) return false;
    Bind();
    _current = name;
    _time = 0;
    _playing = true;
    // Events at time 0 are not raised here; the flag makes the next Advance include its starting
    // point.
    _fresh = true;
    _started = true;
    ++_playCount;
    if (enabled) Apply(it->second, 0);
    return true;
}

// Puts the animated values back before starting the default state, so properties which that state
// does not animate lose what earlier states left in them.
void Animator::Reset() {
    Bind();
    for (const Binding& b : _bindings)
        if (b.target && b.captured)
            WriteProperty(*b.target, b.property, b.initial, FullComponents(b.property));
    _started = true;
    // Play adds to the count only when it succeeds, so this covers a missing default state: events
    // still being raised for the old state stop.
    ++_playCount;
    if (Play(defaultState)) return;
    _current.clear();
    _playing = false;
    _time = 0;
}

float Animator::Speed(const AnimClip& clip) const {
    float factor = clip.speedParameter.empty() ? 1.f : GetFloat(clip.speedParameter, 1.f);
    // A negative parameter holds the animation still instead of running it backwards.
    return std::max(0.f, clip.speed * factor);
}

void Animator::Update(float deltaTime) {
    if (!enabled) return;
    Bind();
    // Marked as started before trying, so a missing default state is not looked for every frame.
    // An earlier Play or Reset also prevents the default from starting here.
    if (!_started) {
        _started = true;
        Play(defaultState);
    }
    const State* state = CurrentStatePtr();
    if (_playing && state) Advance(*state, deltaTime * Speed(*state->clip));
}

void Animator::Advance(const State& state, float step) {
    const ClipRef keep = state.clip;  // a handler may replace the state while its events run
    const AnimClip& clip = *keep;
    const bool looping = clip.loop && clip.length > 0;
    const float from = _time;
    const bool includeFrom = _fresh;
    _fresh = false;
    float end = _time + step;
    // An endless step (a huge speed parameter over a long frame) has no phase to land on: a loop
    // keeps the one it had, a one-shot ends.
    if (!std::isfinite(end)) end = looping ? from : clip.length;
    // Counts finished loops so that each can raise its events. With length 1, time 0.75 and step
    // 0.5, end goes from 1.25 to 0.25 with one wrap, giving the stretches 0.75 to 1 and 0 to 0.25.
    // Loops beyond MAX_WRAPS raise none.
    int wraps = 0;
    if (looping) {
        for (; end >= clip.length && wraps < MAX_WRAPS; ++wraps) end -= clip.length;
        // The rest of a step far longer than the clip (a tiny length, a huge speed) in one go:
        // counting it loop by loop would never end.
        if (end >= clip.length) end = std::fmod(end, clip.length);
    } else if (end >= clip.length) {
        end = clip.length;
        _playing = false;
    }
    // Time and pose are settled before any handler runs, so a handler's Play is not overwritten
    // afterwards.
    _time = end;
    Apply(state, _time);

    // Each wrap is its own stretch of the clip; the start of the next loop counts as crossed.
    float segmentFrom = from;
    bool segmentInclusive = includeFrom;
    for (int i = 0; i < wraps; ++i) {
        if (!FireEvents(clip, segmentFrom, clip.length, segmentInclusive)) return;
        segmentFrom = 0;
        segmentInclusive = true;
    }
    FireEvents(clip, segmentFrom, end, segmentInclusive);
}

bool Animator::FireEvents(const AnimClip& clip, float from, float to, bool includeFrom) {
    const unsigned playId = _playCount;
    for (const AnimEvent& e : clip.events) {
        bool started = includeFrom ? e.time >= from : e.time > from;
        if (!started || e.time > to) continue;
        onEvent.Invoke(e.name);
        if (playId != _playCount) return false;
    }
    return true;
}

// The copy goes on from the same state and time, but event handlers are not carried over.
std::unique_ptr<Component> Animator::Clone() const {
    auto copy = std::make_unique<Animator>();
    copy->enabled = enabled;
    copy->defaultState = defaultState;
    copy->_states = _states;
    copy->_parameters = _parameters;
    copy->_bindings = _bindings;
    // The found nodes belong to the original's tree; the copy looks up its own by path. The
    // initial values stay, so a clone made in mid-animation still resets to the original start.
    for (Binding& b : copy->_bindings) b.target = nullptr;
    copy->_bound = _bound;
    copy->_started = _started;
    copy->_current = _current;
    copy->_playing = _playing;
    copy->_fresh = _fresh;
    copy->_time = _time;
    return copy;
}

// Collects first and updates afterwards, because updates can switch nodes on and off and run
// handlers while the tree would still be being walked.
void UpdateAnimators(Node& root, float deltaTime) {
    std::vector<Animator*> animators;
    root.Visit([&](Node& n) {
        if (!n.ActiveSelf()) return false;
        for (const auto& c : n.Components())
            if (auto* a = dynamic_cast<Animator*>(c.get()); a && a->enabled) animators.push_back(a);
        return true;
    });
    // A handler may have switched other nodes off meanwhile.
    for (Animator* a : animators)
        if (a->enabled && a->GetNode()->ActiveInHierarchy()) a->Update(deltaTime);
}

}  // namespace mj
