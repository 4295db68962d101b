/*
 * Hands out asteroids and coins, reusing returned ones before cloning a template. The pool keeps
 * each wrapper it makes for its whole life, while the lists of free objects hold plain pointers to
 * them. A returned object is deactivated and waits there; the taker has to position and activate
 * it again.
 */
#include "SpacePool.h"

#include <algorithm>
#include <stdexcept>

#include "core/Node.h"
#include "core/Scene.h"
#include "core/Services.h"

namespace mj {

SpacePool::SpacePool(const std::vector<Node*>& asteroids, Node* coin)
    : asteroidTemplates(asteroids), coinTemplate(coin) {}

// Copies land at the top level of the scene, where the original template sat in its own world.
std::vector<const Node*> SpacePool::MadeNodes() const {
    std::vector<const Node*> nodes;
    for (const auto& asteroid : _asteroids) nodes.push_back(asteroid->node);
    for (const auto& coin : _coins) nodes.push_back(coin->node);
    return nodes;
}

Node& SpacePool::Instantiate(const Node& original) {
    auto copy = original.Clone();
    // The copied node is moved into the scene tree; the wrapper built on it only points to it.
    return Platform().scene->Root().AddChild(std::move(copy));
}

Asteroid* SpacePool::GetAsteroid(AsteroidType asteroidType) {
    // Takes the longest-waiting asteroid of the type: from Small, Large, Small a request for Large
    // takes the second and leaves the others in order.
    auto it = std::find_if(poolAsteroid.begin(), poolAsteroid.end(),
                           [&](Asteroid* a) { return a->asteroidType == asteroidType; });
    Asteroid* asteroid = nullptr;
    if (it != poolAsteroid.end()) {
        asteroid = *it;
        poolAsteroid.erase(it);
    } else {
        asteroid = CreateAsteroid(asteroidType);
    }
    if (_spaceParent) asteroid->node->SetParent(_spaceParent, true);
    return asteroid;
}

Coin* SpacePool::GetCoin() {
    if (poolCoin.empty()) return CreateCoin();
    Coin* coin = poolCoin.back();
    poolCoin.pop_back();
    if (_spaceParent) coin->node->SetParent(_spaceParent, true);
    return coin;
}

Asteroid* SpacePool::CreateAsteroid(AsteroidType asteroidType) {
    // The type is the index, so templates must be listed in enum order: XLarge needs an entry at
    // index 3. A short list or a null entry throws.
    size_t i = size_t(asteroidType);
    if (i >= asteroidTemplates.size() || !asteroidTemplates[i])
        throw std::out_of_range("no asteroid template");
    // Each asteroid has its own allocation, so pointers already handed out stay valid when the
    // vector grows.
    _asteroids.push_back(std::make_unique<Asteroid>(Instantiate(*asteroidTemplates[i]), asteroidType));
    return _asteroids.back().get();
}

Coin* SpacePool::CreateCoin() {
    // coinTemplate must be set by the time the first coin is made.
    _coins.push_back(std::make_unique<Coin>(Instantiate(*coinTemplate)));
    return _coins.back().get();
}

void SpacePool::ReturnAsteroid(Asteroid* returned) {
    if (!returned) return;
    returned->node->SetActive(false);
    // Hand an asteroid back once per take; listed twice, it would go out to two takers.
    poolAsteroid.push_back(returned);
}

void SpacePool::ReturnCoin(Coin* returned) {
    if (!returned) return;
    returned->node->SetActive(false);
    poolCoin.push_back(returned);
}

}  // namespace mj
