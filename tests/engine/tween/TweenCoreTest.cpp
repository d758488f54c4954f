/*
 * Checks single tweens and the TweenManager that runs them: easing, delays, loops, targets,
 * callbacks and reuse of pool slots. tween::To starts a tween in the current manager, and its
 * settings are chained on before the first advance. Time passes only through Frames or direct
 * calls to Advance, so the results are repeatable. Many tests end by asking for an active count of
 * 0, which shows that finished, killed or orphaned tweens were taken out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace fc {
namespace {

using testing::Thing;
using testing::TweenTest;

TEST_F(TweenTest, AFloatReachesItsEndWithTheDefaultOutQuad) {
    float v = 0;
    tween::To(&v, 10, 1);
    Frames(0.5f);
    EXPECT_NEAR(v, 7.5f, 1e-3f);  // OutQuad(0.5) = 0.75
    Frames(0.5f);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
    float v = 0;
    int starts = 0;
    tween::To(&v, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frames(0.25f);
    EXPECT_EQ(starts, 0);
    // The tween must not write to its value while it waits.
    EXPECT_EQ(v, 0);
    v = 4;  // moved by someone else during the delay
    Frames(0.25f);
    EXPECT_EQ(starts, 1);
    Frames(0.5f);
    // Halfway from 4 to 10 is 7. The value at creation, 0, would have led to 5.
    EXPECT_NEAR(v, 7, 1e-3f);
}

TEST_F(TweenTest, RelativeTargetsAreOffsetsFromTheStart) {
    float v = 3;
    tween::To(&v, -15, 0.2f).SetRelative().SetEase(Ease::InBack);
    Frames(0.2f);
    // 3 - 15 = -12. InBack first swings the other way, but it must still land on the end.
    EXPECT_FLOAT_EQ(v, -12);
}

TEST_F(TweenTest, SnappingRoundsToWholeNumbers) {
    float v = 0;
    tween::To(&v, 10, 1).SetEase(Ease::Linear).SetSnapping(true);
    Frames(0.33f);
    // The linear value would be 3.3, which rounds to 3.
    EXPECT_EQ(v, 3);
}

// One loop setting with the value expected after a given time. A loop count of -1 repeats without
// end.
struct LoopCase {
    LoopType type;
    int loops;
    float at;  // seconds, one loop = 1 s, Linear, 0 -> 10
    float expected;
};

TEST_F(TweenTest, LoopsRestartComeBackOrMoveOnByTheChange) {
    // Yoyo at 1.9 is 0.9 into the way back: 10 * (1 - 0.9) = 1. Incremental at 2.5 has two whole
    // changes behind it: 20 + 5 = 25. A finished Yoyo rests at 0 after an even number of loops and
    // at 10 after an odd one.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 0.5f, 5},       {LoopType::Restart, 3, 1.5f, 5},
        {LoopType::Restart, 3, 2.25f, 2.5f},   {LoopType::Restart, 3, 3.5f, 10},
        {LoopType::Yoyo, 3, 0.5f, 5},          {LoopType::Yoyo, 3, 1.25f, 7.5f},
        {LoopType::Yoyo, 3, 1.9f, 1},          {LoopType::Yoyo, 3, 2.5f, 5},
        {LoopType::Yoyo, 2, 5.0f, 0},          {LoopType::Yoyo, 3, 5.0f, 10},
        {LoopType::Incremental, 3, 0.5f, 5},   {LoopType::Incremental, 3, 1.5f, 15},
        {LoopType::Incremental, 3, 2.5f, 25},  {LoopType::Incremental, 3, 9.0f, 30},
        {LoopType::Incremental, -1, 7.5f, 75}, {LoopType::Yoyo, -1, 7.5f, 5},
    };
    for (const LoopCase& c : cases) {
        // Each case gets its own manager, so an endless tween does not run on into the next case
        // with a pointer to a float that is gone. It must be made current before tween::To is
        // called.
        TweenManager m;
        TweenManager::SetCurrent(&m);
        float v = 0;
        tween::To(&v, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // Adding 0.5 rounds to the nearest step, as a product that lands just under a whole number
        // would otherwise lose one.
        for (int i = 0; i < static_cast<int>(c.at * 100 + 0.5f); ++i) m.Advance(UpdateKind::Frame, 0.01f);
        EXPECT_NEAR(v, c.expected, 1e-2f)
            << "loop type " << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
    }
    // The last case's manager has been destroyed by now, so the fixture's own must be put back.
    TweenManager::SetCurrent(&tweens);
}

TEST_F(TweenTest, ThreeYoyoLoopsEndAtTheEndValueAndCompleteOnce) {
    float v = 0;
    int completions = 0;
    // Three loops take 0.36 seconds, and the callback belongs to the whole run, not to each loop.
    tween::To(&v, 1, 0.12f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletesFirst) {
    Thing a, b;
    float va = 0, vb = 0;
    int completions = 0;
    tween::To(&va, 10, 1).SetEase(Ease::Linear).SetTarget(a).OnComplete([&] { ++completions; });
    tween::To(&vb, 10, 1).SetEase(Ease::Linear).SetTarget(b).OnComplete([&] { ++completions; });
    Frames(0.5f);
    EXPECT_TRUE(tween::IsTweening(a));
    // Kill returns how many tweens it stopped. Without the second argument the value stays put and
    // OnComplete is not called.
    EXPECT_EQ(tween::Kill(a), 1);
    EXPECT_FALSE(tween::IsTweening(a));
    EXPECT_NEAR(va, 5, 1e-3f);
    EXPECT_EQ(completions, 0);

    EXPECT_EQ(tween::Kill(b, true), 1);
    EXPECT_FLOAT_EQ(vb, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween::IsTweening(b));
    // Another second shows that the killed tween is really gone and not just paused.
    Frames(1);
    EXPECT_NEAR(va, 5, 1e-3f);
}

TEST_F(TweenTest, IsTweeningHoldsFromTheStartThroughTheDelayUntilTheEnd) {
    Thing a;
    EXPECT_FALSE(tween::IsTweening(a));
    tween::To(&a.value, 1, 0.5f).SetTarget(a).SetDelay(0.2f);
    EXPECT_TRUE(tween::IsTweening(a));
    Frames(0.1f);
    EXPECT_TRUE(tween::IsTweening(a));
    // This brings the clock to 0.7, the delay of 0.2 plus the duration of 0.5.
    Frames(0.6f);
    EXPECT_FALSE(tween::IsTweening(a));
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsRunning) {
    // The tweens keep pointers into the things, so each one is allocated on its own and does not
    // move when the vector grows.
    std::vector<std::unique_ptr<Thing>> things;
    for (int i = 0; i < 50; ++i) {
        things.push_back(std::make_unique<Thing>());
        Thing& t = *things.back();
        tween::To(&t.value, 1, 1).SetTarget(t);
        tween::To(&t.value, 2, 1).SetTarget(t).SetDelay(0.5f);
    }
    // Both count, including the one still waiting out its delay. That leaves 98 of the 100.
    EXPECT_EQ(tween::Kill(*things[10]), 2);
    EXPECT_EQ(tween::Kill(*things[10]), 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(tween::IsTweening(*things[i]), i != 10) << i;
    EXPECT_EQ(tweens.ActiveCount(), 98u);
}

TEST_F(TweenTest, ARealTimeDelayedCallFiresWhileTheTimeScaleIsZero) {
    int real = 0, scaled = 0;
    tween::DelayedCall(0.25f, [&] { ++real; });
    // The last argument, false, puts this call on scaled time. The call above keeps the default,
    // real time.
    tween::DelayedCall(
        0.25f, [&] { ++scaled; }, false);
    // The third argument is the time scale. At 0 only real time passes.
    Frames(0.2f, 0.01f, 0);
    EXPECT_EQ(real, 0);
    Frames(0.06f, 0.01f, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    Frames(0.3f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsDroppedQuietly) {
    auto owner = std::make_unique<Thing>();
    int calls = 0;
    tween::To(&owner->value, 10, 1, owner->GetHandle()).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Object& o = *owner;
    tween::DelayedCall(0.5f, [&] { ++calls; }).SetTarget(o);
    Frames(0.1f);
    // OnUpdate has already counted some calls, so the test compares with this number and not with
    // 0.
    int before = calls;
    owner.reset();
    Frames(1);  // writing to the freed field would be caught by the sanitizer build
    EXPECT_EQ(calls, before);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, PhysicsStepTweensAdvanceOnlyInPhysicsSteps) {
    float v = 0;
    tween::To(&v, 1, 0.125f).SetEase(Ease::Linear).SetUpdate(UpdateKind::Physics);
    Frames(1);
    EXPECT_EQ(v, 0);
    // 0.03125 is a quarter of 0.125 and both are exact in binary, so four steps land on the end
    // without rounding.
    tweens.Advance(UpdateKind::Physics, 0.03125f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    for (int i = 0; i < 3; ++i) tweens.Advance(UpdateKind::Physics, 0.03125f);
    EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringAnAdvance) {
    Thing a;
    float chained = 0, victim = 0, self = 0;
    Tween other = tween::To(&victim, 1, 1).SetTarget(a);
    // Completes in the first Frames call below, so its callback starts one tween and kills another
    // while the manager is still going through its list.
    tween::To(&self, 1, 0.1f).OnComplete([&] {
        tween::To(&chained, 5, 0.1f).SetEase(Ease::Linear);  // starts inside the advance
        other.Kill();
        tween::Kill(a);  // already gone: nothing
    });
    // Declared before it is assigned because the callback captures it by reference and needs the
    // finished handle when it runs.
    Tween suicidal;
    suicidal = tween::To(&self, 2, 1).SetDelay(0.05f).OnUpdate([&] { suicidal.Kill(); });
    Frames(0.1f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(suicidal.IsActive());
    EXPECT_EQ(chained, 0);  // first advanced by the next advance
    Frames(0.1f);
    EXPECT_FLOAT_EQ(chained, 5);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ACallbackThatKillsEverythingEndsTheAdvanceSafely) {
    std::vector<std::unique_ptr<Thing>> things;
    for (int i = 0; i < 20; ++i) things.push_back(std::make_unique<Thing>());
    for (auto& t : things)
        tween::To(&t->value, 1, 0.05f).SetTarget(*t).OnComplete([&] {
            // Completing another tween runs that tween's own callback, which enters this loop
            // again. The nesting ends only because a tween that is already being completed is not
            // completed a second time.
            for (auto& u : things) tween::Kill(*u, true);
        });
    Frames(0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    for (auto& t : things) EXPECT_FLOAT_EQ(t->value, 1);
}

TEST_F(TweenTest, HandlesToFinishedTweensStayStaleWhenTheirSlotIsReused) {
    float a = 0, b = 0;
    Tween old = tween::To(&a, 1, 0.05f);
    Frames(0.1f);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = tween::To(&b, 1, 1).SetEase(Ease::Linear);
    EXPECT_EQ(fresh.Index(), old.Index());  // the pool hands the slot out again
    // Both calls go through the stale handle and must do nothing. A delay that reached the new
    // tween would keep b at 0 below.
    old.SetDelay(5).Kill();
    EXPECT_TRUE(fresh.IsActive());
    Frames(0.5f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
}

TEST_F(TweenTest, StartingAndFinishingTweensReusesThePool) {
    float v = 0;
    // 600 tweens at once set the size that the pool needs. Each later round finishes before the
    // next begins, so the pool has no reason to grow.
    for (int i = 0; i < 600; ++i) tween::To(&v, 1, 0.05f);
    Frames(0.1f);
    size_t pool = tweens.PoolSize();
    for (int round = 0; round < 5; ++round) {
        // The callback changes nothing. It is there so that slots which carried a callback are
        // reused as well.
        for (int i = 0; i < 600; ++i) tween::To(&v, 1, 0.05f).OnComplete([&v] { v += 0; });
        Frames(0.1f);
    }
    EXPECT_EQ(tweens.PoolSize(), pool);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, GetterSetterTweensAnimateColours) {
    Color c = Color::Black();
    // The getter supplies the start colour and the setter receives each new one, so no pointer to
    // the value is needed.
    tween::To([&] { return c; }, [&](Color x) { c = x; }, Color::White(), 1).SetEase(Ease::Linear);
    Frames(0.5f);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    // Black and white are both opaque, so alpha must stay at 1 while the other channels move.
    EXPECT_NEAR(c.a, 1, 1e-5f);
}

}  // namespace
}  // namespace fc
