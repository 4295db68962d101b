/*
 * Simulates short-lived particles and draws each emitter's particles as one mesh. UpdateParticles
 * finds the enabled emitters and calls Update, which moves the live particles, removes the expired
 * ones and only then emits, so a new particle first moves in the next update. Draw derives size
 * and colour from age and changes no state. Emit and Draw both consult worldSpace, so changing it
 * while particles live gives their stored positions another meaning.
 */
#include "ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "core/Node.h"
#include "core/Random.h"
#include "core/RenderQueue.h"

namespace mj {

namespace {

constexpr int DOT_SEGMENTS = 12;
constexpr float DOT_CORE = 0.6f;  // share of the radius drawn solid before fading out

Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Vec2 OnCircle(float degrees) {
    return {std::cos(degrees * DEG2RAD), std::sin(degrees * DEG2RAD)};
}

}  // namespace

// Restarts the cycle and leaves live particles alone. The burst is only marked as due, since
// emitting needs the Random that Update receives. Setting _awake keeps the first Update from
// starting the emitter again, for instance after Play and then Stop.
void ParticleEmitter::Play() {
    _awake = true;
    _playing = true;
    _burstDue = true;
    _cycleTime = 0;
    _emitDebt = 0;
}

void ParticleEmitter::Clear() {
    _particles.clear();
    _emitDebt = 0;
}

void ParticleEmitter::Update(float dt, Random& random) {
    if (!_awake) {
        _awake = true;
        if (playOnAwake) Play();
    }
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step: from rest,
        // gravity -10 with dt 0.1 gives velocity -1 and a move of -0.1.
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;

    // The burst goes ahead of the steady emission, so it gets first claim on the room under
    // maxParticles.
    if (_burstDue) Emit(burst, random);
    _burstDue = false;
    _cycleTime += dt;
    // The debt carries fractions between frames: rate 10 with dt 0.25 owes 2.5, emits 2 and keeps
    // 0.5, so the next frame emits 3. It is paid even when maxParticles cuts the emission, so no
    // backlog builds up.
    _emitDebt += rate * dt;
    int due = static_cast<int>(_emitDebt);
    _emitDebt -= float(due);
    Emit(due, random);
    if (_cycleTime < duration) return;
    // A duration of zero or less ends even a looping emitter here, which also keeps a zero divisor
    // out of fmod.
    if (!looping || duration <= 0) {
        _playing = false;
        return;
    }
    // The overshoot is kept, so with duration 1 a time of 1.05 goes on from 0.05.
    _cycleTime = std::fmod(_cycleTime, duration);
    Emit(burst, random);
}

void ParticleEmitter::Emit(int count, Random& random) {
    // With maxParticles 100 and 95 alive, a count of 10 becomes 5. If maxParticles was lowered
    // below the live count, the result is negative and nothing is emitted.
    count = std::min(count, maxParticles - static_cast<int>(_particles.size()));
    if (count <= 0) return;
    const Node& node = *GetNode();
    Vec2 origin = worldSpace ? node.TransformPoint({}) : Vec2{};
    // Local particles get the node's turn from TransformPoint in Draw, so adding it here would
    // turn them twice.
    float turn = worldSpace ? node.WorldMatrix().RotationDegrees() : 0.f;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The order of these random draws is part of what a seed produces, so changing it changes
        // repeated runs. A range with equal ends uses up no random number.
        p.lifetime = random.Range(lifetime.min, lifetime.max);
        float v = random.Range(speed.min, speed.max);
        float angle = direction + turn + random.Range(-spread / 2, spread / 2);
        p.position = origin;
        p.velocity = OnCircle(angle) * v;
        _particles.push_back(p);
    }
}

void ParticleEmitter::Draw(RenderQueue& queue) const {
    if (!enabled || _particles.empty()) return;
    const Node& node = *GetNode();
    DrawMesh mesh;
    mesh.sprite = sprite.get();
    mesh.sortingOrder = sortingOrder;
    for (const Particle& p : _particles) {
        // A particle with lifetime 0 can be drawn before the next Update removes it; it takes the
        // end size and colour, without a division by zero.
        float t = p.lifetime > 0 ? std::min(1.f, p.age / p.lifetime) : 1.f;
        Vec2 at = worldSpace ? p.position : node.TransformPoint(p.position);
        float size = Lerp(startSize, endSize, t);
        Color color = LerpColor(startColor, endColor, t);
        if (sprite)
            AddQuad(mesh, at, size, color);
        else
            AddDot(mesh, at, size, color);
    }
    queue.Add(std::move(mesh));
}

void ParticleEmitter::AddQuad(DrawMesh& mesh, Vec2 at, float size, Color color) const {
    // The size is the drawn width and the height follows the sprite's shape: a 2 x 1 sprite at
    // size 0.4 covers 0.4 x 0.2.
    float heightPerWidth = sprite->width > 0 ? sprite->height / sprite->width : 1.f;
    Vec2 h{size / 2, size * heightPerWidth / 2};
    int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({{at.x - h.x, at.y - h.y}, color, {0, 0}});
    mesh.vertices.push_back({{at.x + h.x, at.y - h.y}, color, {1, 0}});
    mesh.vertices.push_back({{at.x + h.x, at.y + h.y}, color, {1, 1}});
    mesh.vertices.push_back({{at.x - h.x, at.y + h.y}, color, {0, 1}});
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

void ParticleEmitter::AddDot(DrawMesh& mesh, Vec2 at, float size, Color color) const {
    // A solid core and a ring that fades to clear, so dots look soft.
    float radius = size / 2;
    Color rim = color.WithAlpha(0);
    int center = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({at, color, {0.5f, 0.5f}});
    for (int k = 0; k < DOT_SEGMENTS; ++k)
        mesh.vertices.push_back(
            {at + OnCircle(360.f * float(k) / DOT_SEGMENTS) * (radius * DOT_CORE), color, {}});
    for (int k = 0; k < DOT_SEGMENTS; ++k)
        mesh.vertices.push_back({at + OnCircle(360.f * float(k) / DOT_SEGMENTS) * radius, rim, {}});
    for (int k = 0; k < DOT_SEGMENTS; ++k) {
        int next = (k + 1) % DOT_SEGMENTS;
        // Vertices lie as centre, inner circle, outer circle, so an outer vertex is DOT_SEGMENTS
        // after its inner one. Each wedge is one core triangle and two for the ring.
        int inK = center + 1 + k, inNext = center + 1 + next;
        int outK = inK + DOT_SEGMENTS, outNext = inNext + DOT_SEGMENTS;
        for (int i : {center, inK, inNext, inK, outK, outNext, inK, outNext, inNext})
            mesh.indices.push_back(i);
    }
}

void UpdateParticles(Node& root, float deltaTime, Random& random) {
    std::vector<ParticleEmitter*> emitters;
    root.Visit([&](Node& n) {
        if (!n.ActiveSelf()) return false;
        for (const auto& c : n.Components())
            if (auto* e = dynamic_cast<ParticleEmitter*>(c.get()); e && e->enabled) emitters.push_back(e);
        return true;
    });
    // Emitters share one Random, so their order decides which numbers each one gets.
    for (ParticleEmitter* e : emitters) e->Update(deltaTime, random);
}

}  // namespace mj
