#include "PhysicsReaders.h"

#include "BoxCollider.h"
#include "PolygonCollider.h"
#include "content/JsonRead.h"

namespace mj {

namespace {

using nlohmann::json;

void ReadBox(Node& node, const json& data, LoadContext& ctx) {
    auto& box = node.AddComponent<BoxCollider>();
    box.size = json_read::Vector2(data, "size", {1, 1}, ctx);
    box.offset = json_read::Vector2(data, "offset", {}, ctx);
    box.isTrigger = json_read::Bool(data, "trigger", false, ctx);
    if (box.size.x < 0 || box.size.y < 0) ctx.Fail("a box collider's \"size\" must not be negative");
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
    }
}

}  // namespace

void RegisterPhysicsReaders(ComponentReaders& readers) {
    readers["box_collider"] = ReadBox;
    readers["polygon_collider"] = ReadPolygon;
}

}  // namespace mj
