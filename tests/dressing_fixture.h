#pragma once

#include <stdexcept>
#include <string>

#include "UI/BaseUIManager.h"
#include "UI/Elements/DressingRoomPage.h"
#include "core/Camera.h"
#include "core/SpriteRenderer.h"
#include "game_fixture.h"
#include "physics/Collider.h"
#include "scenes/dressing/DressingController.h"
#include "ui/Image.h"

namespace mj::testing {

// The real game opened in the dressing room, as --start does, with helpers that drag like a finger.
class DressingFixture : public GameFixture {
  protected:
    static constexpr const char* ROOM = "States/DressingRoom/";
    static constexpr const char* HOME = "UI/DressingRoomPage/HomeButton";
    static constexpr float FADE_IN = 2.6f;

    // Opens the room and waits until the overlay is clear.
    void Enter(const std::string& profile = "", int width = 1024, int height = 768) {
        Start(width, height, profile, JourneyStop::Dressing);
        Step(FADE_IN);
    }
    DressingController& Controller() {
        auto* controller = dynamic_cast<DressingController*>(States().CurrentController());
        if (!controller) throw std::runtime_error("the dressing room is not current");
        return *controller;
    }
    DressingRoomPage& Page() { return *Manager().uiManager->GetElement<DressingRoomPage>(); }
    float Bar() { return Page().ProgressBarFill().fillAmount; }

    Node& Piece(const std::string& name) { return Find(ROOM + std::string("Clothes/") + name); }
    Node& Outline(const std::string& name) { return Find(ROOM + std::string("Contour/") + name); }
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
