#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/Pointer.h"

namespace mj {

class Engine;
class Node;

// The finger moves the bot's players make, one pointer event a frame.

// A drag takes about half a second; now and then a child lets go early.
constexpr int DRAG_FRAMES = 16;
constexpr float SHORT_DROP_CHANCE = 0.1f;

// Down at `from`, `frames` moves to `to`, up there.
std::vector<PointerEvent> Stroke(Vec2 from, Vec2 to, int frames);
// Where a finger takes the node: its collider's middle, or its place without one.
Vec2 GrabPoint(Engine& engine, const Node& node);
// Takes the node where its collider is (or at its place) and drags it to the screen point `to`.
std::vector<PointerEvent> DragNode(Engine& engine, const Node& node, Vec2 to, int frames);
Vec2 ScreenOf(Engine& engine, Vec3 world);
// Where a page keeps its home button: on the page, or in its safe area.
std::array<std::string, 2> HomeButtonPaths(const std::string& page);
// The rocket shown under the scene's "Ship" node (the profile's), or null.
Node* ShownRocket(const Node& scene);

}  // namespace mj
