#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "Objects/Asteroid.h"
#include "Objects/Coin.h"

namespace mj {

class Node;

// Recycles the drifting asteroids and the coins of the menu and space scenes. It owns every object
// it made; objects are only deactivated, never destroyed, and the pool only grows.
class SpacePool {
  public:
    SpacePool(const std::vector<Node*>& asteroids, Node* coin);

    void ChangeSpaceParent(Node* parent) { _spaceParent = parent; }
    Asteroid* GetAsteroid(AsteroidType asteroidType);
    Coin* GetCoin();
    void ReturnAsteroid(Asteroid* returned);
    void ReturnCoin(Coin* returned);

    size_t PooledAsteroids() const { return poolAsteroid.size(); }
    size_t PooledCoins() const { return poolCoin.size(); }
    // Every object it ever made, in the pool or out.
    size_t MadeAsteroids() const { return _asteroids.size(); }
    size_t MadeCoins() const { return _coins.size(); }
    // The scene nodes of every object it made.
    std::vector<const Node*> MadeNodes() const;

    std::deque<Asteroid*> poolAsteroid;  // front first, in hand-back order
    std::vector<Coin*> poolCoin;         // a stack: the last handed back goes out first
    std::vector<Node*> asteroidTemplates;
    Node* coinTemplate;

  private:
    Asteroid* CreateAsteroid(AsteroidType asteroidType);
    Coin* CreateCoin();
    Node& Instantiate(const Node& original);

    Node* _spaceParent = nullptr;
    std::vector<std::unique_ptr<Asteroid>> _asteroids;
    std::vector<std::unique_ptr<Coin>> _coins;
};

}  // namespace mj
