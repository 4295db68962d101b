/*
 * Builds the scene players and hands them to the caller, which owns them. Players such as
 * HangarPlayer keep references to the engine and the random source, so both must outlive the list.
 * The random source is shared, so a draw by one player changes what the next one gets.
 */
#include "Players.h"

#include "CommandPostPlayer.h"
#include "CosmodromePlayer.h"
#include "DressingPlayer.h"
#include "GymPlayer.h"
#include "HangarPlayer.h"
#include "PlanetPlayer.h"
#include "SchoolPlayer.h"
#include "SpacePlayer.h"

namespace mj {

std::vector<std::unique_ptr<ScenePlayer>> MakePlayers(Engine& engine, Random& random) {
    std::vector<std::unique_ptr<ScenePlayer>> players;
    players.push_back(std::make_unique<HangarPlayer>(engine, random));
    players.push_back(std::make_unique<SchoolPlayer>(engine, random));
    players.push_back(std::make_unique<GymPlayer>(engine, random));
    players.push_back(std::make_unique<DressingPlayer>(engine, random));
    players.push_back(std::make_unique<CommandPostPlayer>(engine, random));
    players.push_back(std::make_unique<CosmodromePlayer>(engine, random));
    players.push_back(std::make_unique<SpacePlayer>(engine, random));
    players.push_back(std::make_unique<PlanetPlayer>(engine, random));
    return players;
}

}  // namespace mj
