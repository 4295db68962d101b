#pragma once

#include <stdexcept>
#include <string>

#include "UI/BaseUIManager.h"
#include "UI/Elements/DressingRoomPage.h"
#include "core/Camera.h"
#include "core/SpriteRenderer.h"
#include "physics/Collider.h"
#include "scene_fixture.h"
#include "scenes/dressing/DressingController.h"
#include "ui/Image.h"

namespace mj::testing {

// The real game opened in the dressing room, as --start does, with helpers that drag like a finger.
class DressingFixture : public SceneFixture<JourneyStop::Dressing, DressingController, DressingRoomPage> {
  protected:
    static constexpr const char* ROOM = "States/DressingRoom/";

    float Bar() { return Page().ProgressBarFill().fillAmount; }

    Node& Piece(const std::string& name) { return Find(ROOM + std::string("Clothes/") + name); }
    Node& Outline(const std::string& name) { return Find(ROOM + std::string("Contour/") + name); }
    // The controller's own record of a piece, found by its node: the order of the controller's list
    // is its own business.
    const DressingElement& Element(const Node& piece) {
        for (const DressingElement& e : Controller().Elements())
            if (e.node == &piece) return e;
        throw std::runtime_error(piece.name + " is not one of the room's pieces");
    }
    // The sorting order the controller gives the piece whenever it comes to rest.
    int RestOrder(const std::string& name) { return Element(Piece(name)).layer; }
    static int Order(const Node& node) { return node.GetComponentInChildren<SpriteRenderer>()->sortingOrder; }
    static Rect Bounds(const Node& node) { return node.GetComponent<Collider>()->WorldBounds(); }

    Vec2 Screen(Vec3 world) {
        Vec3 p = engine->GetCamera().WorldToScreen(world);
        return {p.x, p.y};
    }
    static Vec3 Grab(const Node& node) {
        Vec2 c = Bounds(node).Center();
        return {c.x, c.y, 0};
    }
    // Presses on the piece and moves the finger so the piece hangs over `to`; the finger stays down.
    void Hold(Node& piece, Vec3 to, int frames = 8) {
        Vec2 from = Screen(Grab(piece));
        Vec2 end = Screen(to - Vec3{0, DressingController::STICK_Y_OFFSET, 0});
        Press(from);
        for (int i = 1; i <= frames; ++i)
            Press(from + (end - from) * (float(i) / float(frames)), PointerEvent::Kind::Move);
    }
    void Release() { Press(Screen({0, 0, 0}), PointerEvent::Kind::Up); }
    // Drags the piece onto its own outline and waits until it has flown onto it.
    void PutOn(const std::string& name) {
        Node& piece = Piece(name);
        Hold(piece, Outline(name).Position());
        Release();
        for (int frame = 0; frame < 90 && Outline(name).ActiveSelf(); ++frame) Step(STEP);
    }
    int DressUps() const { return Count({Ev("sfx"), Field("name", "DressUp")}); }
};

}  // namespace mj::testing
