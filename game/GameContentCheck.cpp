#include "GameContentCheck.h"

#include <memory>

#include "content/BindingCheck.h"
#include "content/ContentError.h"
#include "game/GameAssembly.h"
#include "game/JourneyTable.h"
#include "shell/IState.h"

namespace mj {

namespace {

// A need the stand-ins can not fill (an abstract component, say) ends that one build.
template <class Build>
void Attempt(BindingCheck& check, Build&& build) {
    try {
        build();
    } catch (const ContentError& e) {
        check.Record(e.what());
    }
}

}  // namespace

std::vector<std::string> CheckGameContent(AdsService* ads) {
    BindingCheck check;
    std::unique_ptr<GameAssembly> game;
    Attempt(check, [&] { game = std::make_unique<GameAssembly>(ads); });
    if (game)
        for (const auto& step : Journey()) Attempt(check, [&] { step.makeState(step); });
    game.reset();
    return check.Missing();
}

}  // namespace mj
