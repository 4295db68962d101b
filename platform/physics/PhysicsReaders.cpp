/*
 * Turns the JSON description of a collider into a component on a node and rejects data that could
 * never work as a touch area. RegisterPhysicsReaders files the two readers under their JSON names;
 * each adds its component first, then fills it from the data and reports bad values through the
 * LoadContext. Both finish by checking the node's own scale, since a valid shape on a flattened
 * node still has no area.
 */
#include "PhysicsReaders.h"

#include <cmath>
#include <string>
#include <vector>

#include "BoxCollider.h"
#include "PolygonCollider.h"
#include "content/JsonRead.h"

namespace mj {

namespace {

using nlohmann::json;

// Shoelace sum, whose sign depends on the winding, so the caller compares its magnitude. (0,0),
// (1,0), (1,1) gives 0 + 1 + 0 = 1 for an area of 0.5.
float TwiceArea(const std::vector<Vec2>& points) {
    float sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Far beyond any screen: a value out here is a typing slip, and a child could never reach it.
constexpr float MAX_EXTENT = 1000;

bool Within(Vec2 v) {
    return std::fabs(v.x) <= MAX_EXTENT && std::fabs(v.y) <= MAX_EXTENT;
}

// What a child touches must have room to be touched.
void RequireTouchable(const Node& node, LoadContext& ctx) {
    Vec3 scale = node.LocalScale();
    if (scale.x == 0 || scale.y == 0)
        ctx.Fail("a node with a collider can not be scaled 0: nothing could touch it");
}

void ReadBox(Node& node, const json& data, LoadContext& ctx) {
    auto& box = node.AddComponent<BoxCollider>();
    box.size = json_read::Vector2(data, "size", {1, 1}, ctx);
    box.offset = json_read::Vector2(data, "offset", {}, ctx);
    box.isTrigger = json_read::Bool(data, "trigger", false, ctx);
    // Written as a negated whole so that a NaN, which fails these comparisons, is refused too.
    if (!(box.size.x > 0 && box.size.y > 0 && Within(box.size) && Within(box.offset)))
        ctx.Fail("a box collider's \"size\" must be above 0 and, like its \"offset\", at most " +
                 std::to_string(int(MAX_EXTENT)) + " units");
    RequireTouchable(node, ctx);
}

void ReadPolygon(Node& node, const json& data, LoadContext& ctx) {
    auto& polygon = node.AddComponent<PolygonCollider>();
    polygon.isTrigger = json_read::Bool(data, "trigger", false, ctx);
    auto points = data.find("points");
    if (points == data.end() || !points->is_array() || points->size() < 3)
        ctx.Fail("a polygon collider needs at least three \"points\"");
    for (const json& p : *points) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            ctx.Fail("a polygon point must be [x, y]");
        polygon.points.push_back({json_read::Number(p[0], ctx), json_read::Number(p[1], ctx)});
        if (!Within(polygon.points.back()))
            ctx.Fail("a polygon point must lie within " + std::to_string(int(MAX_EXTENT)) + " units");
    }
    // Points on one line cancel out to about 0, which the count of three does not catch.
    if (std::fabs(TwiceArea(polygon.points)) < 1e-6f) ctx.Fail("a polygon collider must enclose an area");
    RequireTouchable(node, ctx);
}

}  // namespace

void RegisterPhysicsReaders(ComponentReaders& readers) {
    readers["box_collider"] = ReadBox;
    readers["polygon_collider"] = ReadPolygon;
}

}  // namespace mj
