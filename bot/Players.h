#pragma once

#include <memory>
#include <vector>

#include "ScenePlayer.h"

namespace mj {

class Engine;
class Random;

// One player for every scene the bot knows; each plays with the bot's engine and dice.
std::vector<std::unique_ptr<ScenePlayer>> MakePlayers(Engine& engine, Random& random);

}  // namespace mj
