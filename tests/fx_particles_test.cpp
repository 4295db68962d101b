/*
 * Runs a particle emitter with chosen time steps and checks how particles are born, move, die and
 * are drawn. The fixture gives a steady emitter whose particles live one second and stand still,
 * and tests change just the settings they are about. Time moves only through the update call,
 * which also takes the random source, so a run can be repeated exactly. Tests that need exact
 * counts switch the rate off and use a burst, or choose lifetimes long enough that nothing dies.
 */
#include <gtest/gtest.h>

#include "core/Node.h"
#include "core/Random.h"
#include "core/RenderQueue.h"
#include "fx/ParticleEmitter.h"

using namespace mj;

namespace {

class Particles : public ::testing::Test {
  protected:
    void SetUp() override {
        emitter.rate = 30;
        emitter.lifetime = {1, 1};
        emitter.speed = {0, 0};
    }
    // The default step matches the rate of 30, so about one particle is born per frame.
    void Frames(int count, float step = 1 / 30.f) {
        for (int i = 0; i < count; ++i) UpdateParticles(node, step, random);
    }
    size_t Count() const { return emitter.Particles().size(); }

    Node node{"Sparkles"};
    ParticleEmitter& emitter = node.AddComponent<ParticleEmitter>();
    Random random{7};
};

TEST_F(Particles, StopLetsLiveParticlesDieOut) {
    Frames(15);
    ASSERT_GT(Count(), 5u);
    emitter.Stop();
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_TRUE(emitter.IsAlive());
    size_t last = Count();
    // Forty frames last 1.33 seconds, longer than the lifetime of 1, so all particles must be gone
    // by then. The count may only fall, since a stopped emitter adds none.
    for (int i = 0; i < 40 && Count() > 0; ++i) {
        Frames(1);
        EXPECT_LE(Count(), last);
        last = Count();
    }
    EXPECT_EQ(Count(), 0u);
    EXPECT_FALSE(emitter.IsAlive());
}

TEST_F(Particles, ClearRemovesEverythingButKeepsPlaying) {
    Frames(10);
    emitter.Clear();
    EXPECT_EQ(Count(), 0u);
    EXPECT_TRUE(emitter.IsPlaying());
    RenderQueue queue;
    emitter.Draw(queue);
    EXPECT_TRUE(queue.meshes.empty());
}

TEST_F(Particles, BurstIsCappedByMaxParticles) {
    emitter.rate = 0;
    emitter.burst = 50;
    emitter.maxParticles = 20;
    Frames(1);
    EXPECT_EQ(Count(), 20u);
}

TEST_F(Particles, OneShotStopsEmittingAfterItsDuration) {
    emitter.looping = false;
    emitter.duration = 0.5f;
    emitter.rate = 10;
    emitter.lifetime = {5, 5};
    // One second at rate 10 would give 10 particles, but emission ends after 0.5 seconds, leaving
    // 5. The lifetime of 5 keeps them all alive for the count.
    Frames(30);
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_EQ(Count(), 5u);
}

TEST_F(Particles, LoopingRepeatsTheBurstEachCycle) {
    emitter.rate = 0;
    emitter.burst = 3;
    emitter.duration = 0.5f;
    emitter.lifetime = {5, 5};
    // Steps of 0.25 are exact in binary, so the last cycle starts right at the end of the fourth
    // frame and is counted: 3 bursts of 3.
    Frames(4, 0.25f);  // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(Count(), 9u);
}

TEST_F(Particles, WaitsForPlayWhenNotPlayingOnAwake) {
    emitter.playOnAwake = false;
    Frames(10);
    EXPECT_EQ(Count(), 0u);
    emitter.Play();
    Frames(10);
    EXPECT_GT(Count(), 0u);
}

TEST_F(Particles, FlyAlongTheTurnedDirectionAndFallWithGravity) {
    emitter.rate = 0;
    emitter.burst = 1;
    emitter.speed = {2, 2};
    // Direction 0 points along the node's x axis, which the turn by 90 degrees makes up, so the
    // particle starts with velocity (0, 2). Gravity is not turned with the node, or x would change
    // as well.
    emitter.direction = 0;
    emitter.gravity = {0, -4};
    node.SetLocalPosition({1, 1});
    node.SetLocalRotation({0, 0, 90});
    // A step of zero still fires the burst but moves nothing, so the next step acts on a particle
    // of age 0.
    Frames(1, 0);
    Frames(1, 0.5f);
    ASSERT_EQ(Count(), 1u);
    const auto& p = emitter.Particles()[0];
    EXPECT_NEAR(p.velocity.x, 0, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 0, 1e-5f);  // 2 up, minus 4 * 0.5
    EXPECT_NEAR(p.position.x, 1, 1e-5f);
    // Moving before the pull would have put the particle at y = 2.
    EXPECT_NEAR(p.position.y, 1, 1e-5f);  // moved with the velocity after the pull
}

TEST_F(Particles, WorldSpaceParticlesStayBehindWhenTheNodeMoves) {
    emitter.rate = 0;
    emitter.burst = 1;
    for (bool world : {true, false}) {
        SCOPED_TRACE(world ? "world space" : "local space");
        emitter.worldSpace = world;
        // Removes the particle of the first pass. Play then starts a new cycle, so that the burst
        // fires again for the second.
        emitter.Clear();
        node.SetLocalPosition({0, 0});
        emitter.Play();
        Frames(1);
        node.SetLocalPosition({3, 0});
        RenderQueue queue;
        emitter.Draw(queue);
        ASSERT_EQ(queue.meshes.size(), 1u);
        // The particle has no speed, so only the node's move can shift it: it stays at 0 in world
        // space and goes to 3 in local space.
        EXPECT_FLOAT_EQ(queue.meshes[0].vertices[0].position.x, world ? 0.f : 3.f);
    }
}

TEST_F(Particles, SameSeedRepeatsExactly) {
    emitter.speed = {1, 3};
    emitter.spread = 90;
    emitter.lifetime = {0.5f, 2};
    Frames(20);
    Node other;
    // The twin copies the settings that differ from the defaults. Both emitters then draw the same
    // numbers in the same order from equal seeds, provided the frame count and step match too.
    auto& twin = other.AddComponent<ParticleEmitter>();
    twin.rate = emitter.rate;
    twin.speed = emitter.speed;
    twin.spread = emitter.spread;
    twin.lifetime = emitter.lifetime;
    Random again{7};
    for (int i = 0; i < 20; ++i) UpdateParticles(other, 1 / 30.f, again);
    ASSERT_EQ(twin.Particles().size(), Count());
    for (size_t i = 0; i < Count(); ++i) {
        EXPECT_EQ(twin.Particles()[i].position, emitter.Particles()[i].position);
        EXPECT_EQ(twin.Particles()[i].lifetime, emitter.Particles()[i].lifetime);
    }
}

TEST_F(Particles, SkippedOnInactiveNodesAndWhenDisabled) {
    node.SetActive(false);
    Frames(10);
    EXPECT_EQ(Count(), 0u);
    node.SetActive(true);
    // The node is active again here, so the disabled component alone must hold the emitter back.
    emitter.enabled = false;
    Frames(10);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(Particles, DrawsOneMeshOfDotsOrSpriteQuads) {
    emitter.rate = 0;
    emitter.burst = 3;
    emitter.sortingOrder = 4;
    emitter.startColor = {1, 1, 1, 1};
    emitter.endColor = {1, 0, 0, 0};
    emitter.startSize = 1;
    emitter.endSize = 3;
    Frames(1, 0);
    Frames(1, 0.5f);  // half way through life

    RenderQueue dots;
    emitter.Draw(dots);
    ASSERT_EQ(dots.meshes.size(), 1u);
    const DrawMesh& mesh = dots.meshes[0];
    EXPECT_EQ(mesh.sortingOrder, 4);
    EXPECT_EQ(mesh.sprite, nullptr);
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0.5f, 0.5f, 0.5f}));  // the centre of the first dot
    float reach = 0;
    // The particles all sit at the origin, so the farthest vertex gives the radius of a dot.
    for (const MeshVertex& v : mesh.vertices) reach = std::max(reach, v.position.Length());
    EXPECT_NEAR(reach, 1, 1e-5f);  // size 2 at half life, so radius 1
    for (int i : mesh.indices) ASSERT_LT(size_t(i), mesh.vertices.size());

    auto sprite = std::make_shared<Sprite>();
    sprite->width = 2;
    sprite->height = 1;
    emitter.sprite = sprite;
    // No time passes between the two draws, so the same three particles now appear as quads.
    RenderQueue quads;
    emitter.Draw(quads);
    ASSERT_EQ(quads.meshes.size(), 1u);
    EXPECT_EQ(quads.meshes[0].sprite, sprite.get());
    // Three quads with 4 vertices and 6 indices each.
    EXPECT_EQ(quads.meshes[0].vertices.size(), 12u);
    EXPECT_EQ(quads.meshes[0].indices.size(), 18u);
    // At size 2 the 2 by 1 sprite covers 2 by 1 units, so its shape is kept and this corner lies
    // at half of each.
    EXPECT_EQ(quads.meshes[0].vertices[2].position, (Vec2{1, 0.5f}));
}

}  // namespace
