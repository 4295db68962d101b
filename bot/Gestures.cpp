/*
 * Turns nodes and world points into screen positions and pointer strokes for the bot and its scene
 * players.
 */
#include "Gestures.h"

#include "core/Node.h"
#include "physics/Collider.h"
#include "runtime/Engine.h"

namespace mj {

std::vector<PointerEvent> Stroke(Vec2 from, Vec2 to, int frames) {
    std::vector<PointerEvent> events{{PointerEvent::Kind::Down, from}};
    for (int i = 1; i <= frames; ++i) {
        float t = float(i) / float(frames);
        events.push_back({PointerEvent::Kind::Move, from + (to - from) * t});
    }
    // Repeats the end point so the finger rests there for one event before lifting. With frames =
    // 2 the stroke has five events; with 0 the loop is skipped and three remain.
    events.push_back({PointerEvent::Kind::Move, to});
    events.push_back({PointerEvent::Kind::Up, to});
    return events;
}

Vec2 GrabPoint(Engine& engine, const Node& node) {
    auto* collider = node.GetComponent<Collider>();
    // A collider's centre can lie away from the node's position, so it is preferred where there is
    // one.
    Vec2 grab = collider ? collider->WorldBounds().Center() : Vec2{node.Position().x, node.Position().y};
    return ScreenOf(engine, {grab.x, grab.y, 0});
}

std::vector<PointerEvent> DragNode(Engine& engine, const Node& node, Vec2 to, int frames) {
    return Stroke(GrabPoint(engine, node), to, frames);
}

Vec2 ScreenOf(Engine& engine, Vec3 world) {
    Vec3 p = engine.GetCamera().WorldToScreen(world);
    return {p.x, p.y};
}

std::array<std::string, 2> HomeButtonPaths(const std::string& page) {
    std::string base = "UI/" + page + "/";
    return {base + "HomeButton", base + "SafeArea/HomeButton"};
}

Node* ShownRocket(const Node& scene) {
    Node* ships = scene.Find("Ship");
    if (!ships) return nullptr;
    for (const auto& ship : ships->Children())
        if (ship->ActiveSelf()) return ship.get();
    return nullptr;
}

}  // namespace mj
