/*
 * Builds particle emitters and line strips on a node from JSON. Each reader adds its component
 * first and then overwrites the members that the data mentions. Bad data goes to ctx.Fail, and the
 * code relies on that call not returning, since it goes on to index the values just checked.
 */
#include "FxReaders.h"

#include "LineStrip.h"
#include "ParticleEmitter.h"
#include "content/JsonRead.h"

namespace mj {

namespace {

using nlohmann::json;

// A number, or [min, max].
ParticleEmitter::Range ReadRange(const json& data, const char* key, ParticleEmitter::Range fallback,
                                 LoadContext& ctx) {
    // Missing and null both keep the fallback. A single number fills both ends, so 2 reads as {2,
    // 2}, while [1, 3] reads as {1, 3}.
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return fallback;
    if (it->is_number()) {
        float v = json_read::Number(*it, ctx);
        return {v, v};
    }
    // The tests run left to right, so the elements are indexed only once the value is known to be
    // an array of two.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        ctx.Fail(std::string("\"") + key + "\" must be a number or [min, max]");
    ParticleEmitter::Range r{json_read::Number((*it)[0], ctx), json_read::Number((*it)[1], ctx)};
    if (r.max < r.min) ctx.Fail(std::string("\"") + key + "\" must list the smaller number first");
    return r;
}

void ReadParticles(Node& node, const json& data, LoadContext& ctx) {
    using namespace json_read;
    // The fresh component's member defaults serve as fallbacks below, so changing a default in the
    // class also changes content that leaves the key out.
    auto& e = node.AddComponent<ParticleEmitter>();
    e.playOnAwake = Bool(data, "playOnAwake", e.playOnAwake, ctx);
    e.looping = Bool(data, "looping", e.looping, ctx);
    e.duration = Float(data, "duration", e.duration, ctx);
    e.rate = Float(data, "rate", e.rate, ctx);
    e.burst = Int(data, "burst", e.burst, ctx);
    e.maxParticles = Int(data, "maxParticles", e.maxParticles, ctx);
    e.lifetime = ReadRange(data, "lifetime", e.lifetime, ctx);
    e.speed = ReadRange(data, "speed", e.speed, ctx);
    e.direction = Float(data, "direction", e.direction, ctx);
    e.spread = Float(data, "spread", e.spread, ctx);
    e.gravity = Vector2(data, "gravity", e.gravity, ctx);
    e.startSize = Float(data, "startSize", e.startSize, ctx);
    // Falls back on the startSize just read, so it must come after it: startSize 0.5 alone gives
    // particles that stay at 0.5.
    e.endSize = Float(data, "endSize", e.startSize, ctx);
    e.startColor = ColorValue(data, "startColor", e.startColor, ctx);
    // The same order rule holds for colour: startColor alone gives one colour for the whole life.
    e.endColor = ColorValue(data, "endColor", e.startColor, ctx);
    e.sortingOrder = Int(data, "sortingOrder", e.sortingOrder, ctx);
    e.worldSpace = Bool(data, "worldSpace", e.worldSpace, ctx);
    std::string sprite = String(data, "sprite", "", ctx);
    if (!sprite.empty()) e.sprite = ctx.GetSprite(sprite);
    // Checking lifetime.min is enough, because ReadRange rejects a max below it. Zero is allowed
    // for all four.
    if (e.rate < 0 || e.burst < 0 || e.maxParticles < 0 || e.lifetime.min < 0)
        ctx.Fail("particle rate, burst, maxParticles and lifetime must not be negative");
}

void ReadLine(Node& node, const json& data, LoadContext& ctx) {
    using namespace json_read;
    auto& line = node.AddComponent<LineStrip>();
    line.width = Float(data, "width", line.width, ctx);
    line.color = ColorValue(data, "color", line.color, ctx);
    line.sortingOrder = Int(data, "sortingOrder", line.sortingOrder, ctx);
    line.useWorldSpace = Bool(data, "worldSpace", line.useWorldSpace, ctx);
    auto points = data.find("points");
    // A line without points is valid and stays empty until code adds some.
    if (points == data.end()) return;
    if (!points->is_array()) ctx.Fail("\"points\" must be a list of [x, y] or [x, y, z]");
    for (const json& p : *points) {
        if (!p.is_array() || p.size() < 2 || p.size() > 3)
            ctx.Fail("a line point must be [x, y] or [x, y, z]");
        for (const json& v : p)
            if (!v.is_number()) ctx.Fail("line points must be numbers");
        // A point of two numbers gets z = 0, so [1, 2] becomes {1, 2, 0}.
        line.points.push_back({json_read::Number(p[0], ctx), json_read::Number(p[1], ctx),
                               p.size() == 3 ? json_read::Number(p[2], ctx) : 0.f});
    }
}

}  // namespace

void RegisterFxReaders(ComponentReaders& readers) {
    readers["particles"] = ReadParticles;
    readers["line"] = ReadLine;
}

}  // namespace mj
