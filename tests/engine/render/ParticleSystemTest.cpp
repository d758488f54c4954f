#include <gtest/gtest.h>

#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {

// Returns a system that is silent and empty until Play is called. It is stopped and cleared
// without its children, and playOnEnable is turned off so that enabling it later does not start
// it.
ParticleSystem* MakeSystem(test::TestWorld& t, const char* name, Transform* parent = nullptr) {
    auto* ps = t.world.CreateObject(name, parent)->AddComponent<ParticleSystem>();
    ps->Stop(false, ParticleStopMode::StopEmittingAndClear);  // it started when enabled
    ps->playOnEnable = false;
    ps->emissionRate = 30;
    ps->startLifetime = 1;
    return ps;
}

struct ParentAndChild : ::testing::Test {
    test::TestWorld t;
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
    void SetUp() override {
        parent = MakeSystem(t, "Stream");
        child = MakeSystem(t, "Drops", &parent->GetTransform());
    }
};

TEST_F(ParentAndChild, AStopEndsTheEmissionButPlayingLastsUntilTheLastParticleDies) {
    parent->Play();
    t.Seconds(0.5);
    ASSERT_TRUE(parent->IsPlaying());
    ASSERT_TRUE(child->IsPlaying());
    ASSERT_GT(parent->ParticleCount(), 0u);
    ASSERT_GT(child->ParticleCount(), 0u);

    // Emission ran for 0.5 seconds. After another 0.5 the youngest particle is about half a second
    // old and still alive; 0.6 more takes it past its lifetime of 1 second, and playing ends.
    parent->Stop();
    size_t left = parent->ParticleCount();
    t.Seconds(0.5);
    EXPECT_FALSE(parent->IsEmitting());
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_TRUE(parent->IsPlaying()) << "live particles are still finishing";
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_LE(parent->ParticleCount(), left);
    EXPECT_GT(parent->ParticleCount(), 0u);

    t.Seconds(0.6);
    EXPECT_EQ(parent->ParticleCount(), 0u);
    EXPECT_EQ(child->ParticleCount(), 0u);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParentAndChild, StoppingWithoutChildrenLeavesThemEmitting) {
    parent->Play();
    t.Frames(5);
    parent->Stop(false);
    EXPECT_FALSE(parent->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
}

TEST_F(ParentAndChild, StopAndClearEndsAtOnce) {
    parent->Play();
    t.Frames(10);
    parent->Stop(true, ParticleStopMode::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(parent->ParticleCount() + child->ParticleCount(), 0u);
}

TEST_F(ParentAndChild, PlayingAgainWhileFinishingEmitsAgain) {
    parent->Play();
    t.Frames(10);
    parent->Stop();
    t.Frames(1);
    parent->Play();
    EXPECT_TRUE(parent->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
    // In 0.2 seconds at 30 per second about 6 new particles appear, so the count must rise.
    size_t before = parent->ParticleCount();
    t.Seconds(0.2);
    EXPECT_GT(parent->ParticleCount(), before);
}

TEST(ParticleSystem, ABurstOfAOneShotSystemIsBornWithTheStartValuesAndThenEnds) {
    test::TestWorld t;
    ParticleSystem* ps = MakeSystem(t, "Burst");
    ps->looping = false;
    ps->duration = 0.1f;
    // With no steady emission, the particles counted below can only come from the burst.
    ps->emissionRate = 0;
    ps->burstCount = 12;
    ps->startSpeed = 4;
    ps->startSize = 0.3f;
    ps->startColor = Color::Magenta();
    ps->GetTransform().SetPosition({1, 2, 3});
    ps->Play();
    t.Frames(1);
    ASSERT_EQ(ps->ParticleCount(), 12u);
    for (const Particle& p : ps->Particles()) {
        EXPECT_NEAR(p.velocity.Length(), 4, 1e-4);
        EXPECT_GT(p.velocity.y, 0) << "the cone opens around the system's up axis";
        EXPECT_EQ(p.color, Color::Magenta());
        EXPECT_FLOAT_EQ(p.size, 0.3f);
    }
    // Half a second is five times the duration, so a looping system would have burst again by now.
    // The 12 are still within their 1 second of life, which the 0.6 seconds below bring to an end.
    t.Seconds(0.5);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 12u) << "a one-shot system bursts once";
    t.Seconds(0.6);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST(ParticleSystem, PlaysWhenEnabledUnlessToldNotTo) {
    test::TestWorld t;
    auto* playing = t.world.CreateObject("A")->AddComponent<ParticleSystem>();
    EXPECT_TRUE(playing->IsPlaying());
    EXPECT_NE(playing->GetRenderer(), nullptr) << "a particle renderer comes with it";
    ParticleSystem* quiet = MakeSystem(t, "B");
    // Switching it off and on repeats the moment at which a system normally starts, and the frames
    // that follow would show a late start.
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    t.Frames(3);
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_EQ(quiet->ParticleCount(), 0u);
}

}  // namespace

// A puff over a running fruit rides along with it; an ordinary burst stays where it was born.
TEST(ParticleSystem, ParticlesOfAFollowingSystemMoveWithItsObject) {
    test::TestWorld t;
    for (bool follow : {false, true}) {
        ParticleSystem* ps = MakeSystem(t, follow ? "Puff" : "Burst");
        ps->emissionRate = 0;
        ps->burstCount = 4;
        ps->startSpeed = 0;
        ps->followObject = follow;
        ps->Play(false);
        t.Frames(1);
        ASSERT_EQ(ps->ParticleCount(), 4u);
        ps->GetTransform().SetPosition({3, 0, 0});
        t.Frames(2);
        for (const Particle& p : ps->Particles()) EXPECT_NEAR(p.position.x, follow ? 3.0f : 0.0f, 1e-4f) << follow;
    }
}
