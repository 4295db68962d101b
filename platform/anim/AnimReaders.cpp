/*
 * Turns the "animator" part of scene data into an Animator component. ReadAnimator reads the
 * parameters and states, ReadClip one state, and ReadTrack the keys of one animated property. Bad
 * data ends in ctx.Fail, and the code after each check relies on Fail not returning. Keys and
 * events are sorted here, because sampling and event firing take their order for granted.
 */
#include "AnimReaders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Animator.h"
#include "content/JsonRead.h"
#include "content/SceneBuilder.h"

namespace mj {

namespace {

using nlohmann::json;

AnimProperty ReadProperty(const std::string& name, LoadContext& ctx) {
    if (name == "position") return AnimProperty::Position;
    if (name == "rotation") return AnimProperty::Rotation;
    if (name == "scale") return AnimProperty::Scale;
    if (name == "active") return AnimProperty::Active;
    if (name == "color") return AnimProperty::Color;
    ctx.Fail("unknown animated property \"" + name + "\"");
}

// Values between two keys are blended, and two far apart (-3e38 to 3e38) blend to infinity; a node
// may not be placed or scaled past what a scene file could give it either.
float KeyLimit(AnimProperty property) {
    // Only scale has its own limit; rotation, active and colour values share the one for
    // positions.
    return property == AnimProperty::Scale ? SceneBuilder::MAX_SCALE : SceneBuilder::MAX_POSITION;
}

void RequireWithinLimit(const std::array<float, 4>& value, int components, AnimProperty property,
                        LoadContext& ctx) {
    for (int i = 0; i < components; ++i)
        if (std::fabs(value[size_t(i)]) > KeyLimit(property))
            ctx.Fail("a key value of this property must be at most " +
                     std::to_string(int(KeyLimit(property))));
}

// Returns how many components the value had.
int ReadKeyValue(const json& value, AnimProperty property, std::array<float, 4>& out, LoadContext& ctx) {
    // Colours have their own format and always count as four values, so every colour key of a
    // track agrees in size.
    if (property == AnimProperty::Color) {
        Color c = json_read::ParseColor(value, ctx);
        out = {c.r, c.g, c.b, c.a};
        return 4;
    }
    // A bare number is the z angle for a rotation, or the on/off value for active, which counts as
    // on above 0.5 when it is applied.
    if (value.is_number() && (property == AnimProperty::Rotation || property == AnimProperty::Active)) {
        out[0] = json_read::Number(value, ctx);
        return 1;
    }
    if (value.is_boolean() && property == AnimProperty::Active) {
        out[0] = value.get<bool>() ? 1.f : 0.f;
        return 1;
    }
    // An active value that gets this far is neither a number nor true/false, so it always fails.
    bool vector = property != AnimProperty::Active;
    if (!vector || !value.is_array() || value.size() < 2 || value.size() > 3)
        ctx.Fail("a key value of this property must be " +
                 std::string(vector ? "[x, y] or [x, y, z]" : "a number or true/false"));
    // Two values would be applied as x and y with z left alone, which is not what a flat rotation
    // means, so the short form is refused.
    if (property == AnimProperty::Rotation && value.size() == 2)
        ctx.Fail("a rotation must be a number or [x, y, z]");
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) ctx.Fail("key values must be numbers");
        out[i] = json_read::Number(value[i], ctx);
    }
    return static_cast<int>(value.size());
}

AnimTrack ReadTrack(const json& data, LoadContext& ctx) {
    AnimTrack track;
    track.path = json_read::String(data, "path", "", ctx);
    track.property = ReadProperty(json_read::String(data, "property", "", ctx), ctx);
    auto keys = data.find("keys");
    if (keys == data.end() || !keys->is_array() || keys->empty())
        ctx.Fail("a track needs a list of \"keys\"");
    // Zero means no key has been read yet; the first key sets the count that the others must
    // match. Blending a two-value key with a three-value one would otherwise pull z towards 0.
    track.components = 0;
    for (const json& key : *keys) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number())
            ctx.Fail("a key must be [time, value]");
        AnimKey k{json_read::Number(key[0], ctx), {}};
        int components = ReadKeyValue(key[1], track.property, k.value, ctx);
        RequireWithinLimit(k.value, components, track.property, ctx);
        if (track.components != 0 && components != track.components)
            ctx.Fail("all keys of a track must have the same number of values");
        track.components = components;
        track.keys.push_back(k);
    }
    // Keys may be listed in any order. The stable sort keeps equal times in file order, so a jump
    // can be written as two keys: with [1, a] and [1, b] between other keys, the value runs up to
    // a and is b from time 1 on.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    return track;
}

// Used for limits in messages: %g gives "0.001" and "3600", where std::to_string would pad both
// with zeros.
std::string FloatText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// The clip is filled in while it is still private to this function and handed out as const, since
// animators and their clones share it.
std::shared_ptr<const AnimClip> ReadClip(const json& data, LoadContext& ctx) {
    if (!data.is_object()) ctx.Fail("an animator state must be an object");
    auto clip = std::make_shared<AnimClip>();
    clip->length = json_read::Float(data, "length", 1, ctx);
    // Zero is let through as a still pose, while 0.0005 is refused. The range is tested as a
    // negated "inside", so a value that is not a number fails too.
    if (clip->length != 0 && !(clip->length >= AnimClip::MIN_LENGTH && clip->length <= AnimClip::MAX_LENGTH))
        ctx.Fail("a state's \"length\" must be 0 or from " + FloatText(AnimClip::MIN_LENGTH) + " to " +
                 FloatText(AnimClip::MAX_LENGTH) + " seconds");
    clip->loop = json_read::Bool(data, "loop", false, ctx);
    clip->speed = json_read::Float(data, "speed", 1, ctx);
    // Zero is a valid speed and holds the state at its current time; playing backwards is not
    // supported.
    if (!(clip->speed >= 0 && clip->speed <= AnimClip::MAX_SPEED))
        ctx.Fail("a state's \"speed\" must be from 0 to " + FloatText(AnimClip::MAX_SPEED));
    clip->speedParameter = json_read::String(data, "speedParameter", "", ctx);
    if (auto tracks = data.find("tracks"); tracks != data.end())
        for (const json& t : *tracks) clip->tracks.push_back(ReadTrack(t, ctx));
    if (auto events = data.find("events"); events != data.end()) {
        for (const json& e : *events) {
            if (!e.is_object()) ctx.Fail("an event must be {\"time\": t, \"name\": n}");
            clip->events.push_back(
                {json_read::Float(e, "time", 0, ctx), json_read::String(e, "name", "", ctx)});
        }
        // FireEvents walks the list from front to back, so this order is the order in which
        // handlers hear the events; equal times keep their file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// The component is added to the node first and filled in place. A state without tracks or events
// is accepted.
void ReadAnimator(Node& node, const json& data, LoadContext& ctx) {
    auto& animator = node.AddComponent<Animator>();
    animator.defaultState = json_read::String(data, "default", "", ctx);
    if (auto params = data.find("parameters"); params != data.end()) {
        if (!params->is_object()) ctx.Fail("\"parameters\" must be an object of numbers");
        for (auto it = params->begin(); it != params->end(); ++it)
            animator.SetFloat(it.key(), json_read::Float(*params, it.key().c_str(), 0, ctx));
    }
    if (auto states = data.find("states"); states != data.end()) {
        if (!states->is_object()) ctx.Fail("\"states\" must be an object of named states");
        for (auto it = states->begin(); it != states->end(); ++it)
            animator.AddState(it.key(), ReadClip(*it, ctx));
    }
    // This has to come after the states are read, since HasState looks among them. An empty
    // default is not checked.
    if (!animator.defaultState.empty() && !animator.HasState(animator.defaultState))
        ctx.Fail("default state \"" + animator.defaultState + "\" is not one of the states");
}

}  // namespace

void RegisterAnimReaders(ComponentReaders& readers) {
    readers["animator"] = ReadAnimator;
}

}  // namespace mj
