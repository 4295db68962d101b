#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Sprite.h"

namespace mj {

class Node;
class Random;
struct DrawMesh;

// Emits short-lived particles from its node. Without a sprite each particle is a soft round dot.
class ParticleEmitter : public ComponentOf<ParticleEmitter> {
  public:
    struct Range {
        float min = 0, max = 0;
    };
    struct Particle {
        Vec2 position{};  // world, or the node's local space when not simulating in world space
        Vec2 velocity{};
        float age = 0;
        float lifetime = 1;
    };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 1;  // seconds of one emission cycle
    float rate = 10;     // particles per second
    int burst = 0;       // emitted at once when each cycle starts
    int maxParticles = 100;
    Range lifetime{1, 1};
    Range speed{1, 1};     // world units per second
    float direction = 90;  // degrees, in the node's frame
    float spread = 0;      // full cone width in degrees around the direction
    Vec2 gravity{};        // world units per second squared
    float startSize = 0.2f, endSize = 0.2f;
    Color startColor{}, endColor{};
    SpriteRef sprite;
    int sortingOrder = 0;
    bool worldSpace = true;

    void Play();
    // Stops emitting; live particles fly on until they die.
    void Stop() { _playing = false; }
    void Clear();
    bool IsPlaying() const { return _playing; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }

    void Update(float dt, Random& random);
    void Draw(RenderQueue& queue) const override;

  private:
    void Emit(int count, Random& random);
    void AddDot(DrawMesh& mesh, Vec2 at, float size, Color color) const;
    void AddQuad(DrawMesh& mesh, Vec2 at, float size, Color color) const;

    std::vector<Particle> _particles;
    bool _awake = false;
    bool _playing = false;
    bool _burstDue = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
};

// Updates every enabled emitter on an active node below root (root included).
void UpdateParticles(Node& root, float deltaTime, Random& random);

}  // namespace mj
