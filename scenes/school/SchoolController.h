#pragma once

#include <vector>

#include "core/Event.h"
#include "scenes/school/SchoolAstronaut.h"
#include "shell/GameController.h"

namespace mj {

class SchoolPage;

// The school: nine animal astronauts, one animal's three shown at a time and switched with the
// page's buttons; the first figure touched becomes the journey's astronaut, waves, and the gym
// follows.
class SchoolController : public GameController {
  public:
    static constexpr float SELECTED_SCALE = 1.2f;
    static constexpr float OTHER_SCALE = 0.95f;
    static constexpr float SCALE_TIME = 0.6f;
    static constexpr float NEXT_STATE_DELAY = 2.0f;

    explicit SchoolController(const JourneyStep& step);
    ~SchoolController() override;

    void Prepare() override;
    void Dispose() override;
    void OnTouch(Node* node, Vec3 position, Vec3 delta) override;

    // Whether both are variants of the same animal; false for a needType that is no astronaut.
    static bool AstronautEqualAnimal(AstronautType needType, AstronautType type);

    bool canClick = true;

    // For tests and the autoplay bot.
    const std::vector<SchoolAstronaut>& Astronauts() const { return _astronautList; }
    const SchoolAstronaut* SelectedAstronaut() const { return _selectedAstronaut; }

  protected:
    void IdleHelper() override;

  private:
    void OnSelectAstronaut(AstronautType type);
    void Choose(const SchoolAstronaut& chosen);
    const SchoolAstronaut* FigureOf(const Node* node) const;

    std::vector<SchoolAstronaut> _astronautList;
    const SchoolAstronaut* _selectedAstronaut = nullptr;
    SchoolPage* _page = nullptr;
};

}  // namespace mj
