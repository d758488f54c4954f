/*
 * Drives tweens and scheduled routines through a whole World and checks the results by stepping
 * it. The fixture owns one world with one object. A test starts tweens on that object's transform,
 * runs a counted number of frames, and compares the value with one worked out by hand. Frames
 * default to 1/64 s, which binary floats hold exactly, so 16 frames are exactly 0.25 s and loop
 * ends fall on known frames. The tests after the fixture build their own worlds to pin down the
 * frame in which delayed calls and routines fire, and their order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/sched/SchedulerSystem.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace fc {
namespace {

class WorldTweenTest : public ::testing::Test {
protected:
    // The initialisers rely on declaration order: world is built first, then object is created in
    // it, then t is taken from object. Moving the members below would make these references read
    // things not yet built.
    WorldTweenTest() : object(*world.CreateObject("Thing")), t(object.GetTransform()) {}
    void Frames(int n, float dt = 1.0f / 64) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Reaches the manager through the world's own system, so a test can count the tweens still
    // held after an object is gone.
    TweenManager& Tweens() { return TweenSystem::Of(world).Tweens(); }

    World world;
    SceneObject& object;
    Transform& t;
};

// A punch adds a decaying swing to the start value, so both directions are sampled as offsets from
// the starting x of 1. The 16 sampled frames cover the whole 0.25 s.
TEST_F(WorldTweenTest, PunchOfScaleSwingsAndEndsExactlyWhereItBegan) {
    t.SetLocalScale({1, 2, 1});
    tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.25f, 10, 1);
    float widest = 0, narrowest = 0;
    for (int i = 0; i < 16; ++i) {
        Frames(1);
        widest = std::fmax(widest, t.LocalScale().x - 1);
        narrowest = std::fmin(narrowest, t.LocalScale().x - 1);
    }
    Frames(1);
    EXPECT_GT(widest, 0.1f);
    // The swing may not exceed the punch of 0.2; the extra 0.0001 only allows for float rounding.
    EXPECT_LT(widest, 0.2001f);
    EXPECT_LT(narrowest, -0.01f);  // elasticity 1 swings back past the start
    // This compares exactly, not nearly: the last step has to put back the stored start, since
    // summed offsets could leave a rounding error.
    EXPECT_EQ(t.LocalScale(), (Vec3{1, 2, 1}));
    EXPECT_FALSE(tween::IsTweening(t));
}

TEST_F(WorldTweenTest, ShakeOfRotationWobblesAndEndsWhereItBeganEveryCycle) {
    Quat start = Quat::Euler(10, 20, 30);
    t.SetLocalRotation(start);
    // Incremental loops carry the change of one cycle into the next. A shake ends where it
    // started, so that change is nothing, and even endless loops must not drift.
    tween::ShakeRotation(t, 0.25f, {3, 12, 0}, 10, 90, true).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    float furthest = 0;
    // Stops one frame short of the 16 that make a cycle, so the samples are taken while the shake
    // is still running.
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        furthest = std::fmax(furthest, Quat::Angle(start, t.LocalRotation()));
    }
    EXPECT_GT(furthest, 1.0f);
    // The largest strength on one axis is 12, so the furthest turn has to stay close to that.
    EXPECT_LT(furthest, 12.5f);
    Frames(1);  // 0.25 s: the end of a cycle
    EXPECT_TRUE(NearlyEqual(t.LocalRotation(), start, 1e-5f));
    Frames(48);  // three more cycles
    EXPECT_TRUE(NearlyEqual(t.LocalRotation(), start, 1e-5f));
    EXPECT_TRUE(tween::IsTweening(t));
    tween::Kill(t);
    EXPECT_FALSE(tween::IsTweening(t));
}

TEST_F(WorldTweenTest, AJumpPeaksAtItsHeightAboveTheHigherEndAndLandsOnTheEnd) {
    struct Case {
        Vec3 from, to;
        float height;
        int jumps;
    };
    // The top is measured from the higher end: the first case peaks at 2 + 3 = 5, the second at 5
    // + 6 = 11. The third jumps on the spot, and the last makes three hops while descending, with
    // its highest point at 0 + 2 = 2.
    const Case cases[] = {
        {{0, 0, 0}, {4, 2, 0}, 3, 1},
        {{0, 5, 0}, {0, 1, 8}, 6, 1},
        {{1, 0, 1}, {1, 0, 1}, 3.5f, 1},
        {{0, 0, 0}, {6, -3, 0}, 2, 3},
    };
    for (const Case& c : cases) {
        t.SetPosition(c.from);
        tween::Jump(t, c.to, c.height, c.jumps, 1).SetEase(Ease::Linear);
        // Starts far below every case's path, so the first frame's height always replaces it.
        float top = -1e9f;
        // 256 steps of 1/256 s fill the one-second jump exactly. They are finer than the usual
        // frames so that one falls near enough to each peak for the 0.001 tolerance.
        for (int i = 0; i < 256; ++i) {
            world.Step(1.0f / 256);
            top = std::fmax(top, t.Position().y);
        }
        EXPECT_NEAR(top, std::fmax(c.from.y, c.to.y) + c.height, 1e-3f) << c.height << " x" << c.jumps;
        EXPECT_TRUE(NearlyEqual(t.Position(), c.to, 1e-5f));
    }
}

TEST_F(WorldTweenTest, AJumpsDelayAndEasingApplyToTheWholeJump) {
    t.SetPosition({0, 0, 0});
    int ends = 0;
    tween::Jump(t, {8, 0, 0}, 2, 1, 1).SetDelay(0.5f).SetEase(Ease::InQuad).OnComplete([&] { ++ends; });
    // These 32 frames use up the 0.5 s delay and no more, so the object has not left its start.
    Frames(32);
    EXPECT_EQ(t.Position(), (Vec3{0, 0, 0}));
    // With s = 0.5 * 0.5 = 0.25, x is 8 * 0.25 = 2 and y is 4 * 2 * 0.25 * 0.75 = 1.5. Easing only
    // the travel, or only the hop, would break one of the two.
    Frames(32);  // half the jump's time: InQuad gives a quarter of the way
    EXPECT_NEAR(t.Position().x, 2, 1e-4f);
    EXPECT_NEAR(t.Position().y, 1.5f, 1e-4f);  // the hop at a quarter: 4h s(1 - s)
    EXPECT_TRUE(tween::IsTweening(t));
    Frames(32);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tween::IsTweening(t));
}

TEST_F(WorldTweenTest, PhysicsStepTweensMoveOnlyWhenAPhysicsStepRuns) {
    tween::LocalMoveX(t, 1, 0.1f).SetEase(Ease::Linear).SetUpdate(UpdateKind::Physics);
    world.Step(0.01f);  // no physics step yet (fixed 0.02 s)
    EXPECT_EQ(t.LocalPosition().x, 0);
    // The two world steps add up to one physics step of 0.02 s, a fifth of the 0.1 s tween, so x
    // reaches 0.2.
    world.Step(0.01f);
    EXPECT_NEAR(t.LocalPosition().x, 0.2f, 1e-4f);
    // Four more physics steps finish the tween; the ten world steps leave one to spare.
    for (int i = 0; i < 10; ++i) world.Step(0.01f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1);
}

TEST_F(WorldTweenTest, ATweenOnADestroyedObjectIsDroppedQuietly) {
    int calls = 0;
    tween::Move(t, {5, 0, 0}, 1).OnComplete([&] { ++calls; });
    tween::Jump(t, {5, 0, 0}, 1, 1, 1);
    Frames(4);
    world.Destroy(&object);
    // 80 frames run well past the one-second end of both tweens, so a completion call that was
    // still pending would have shown up.
    Frames(80);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(WorldTweenTest, OneAxisMovesLeaveTheOtherAxesToOthers) {
    t.SetLocalPosition({1, 2, 3});
    tween::LocalMoveX(t, -5, 0.5f);
    // The relative y ends at 2 - 13 = -11 while x goes to -5 and z stays 3. Both tweens run at
    // once on one position, so each has to leave alone the axes it does not own.
    tween::LocalMoveY(t, -13, 0.5f).SetRelative().SetEase(Ease::InBack);
    Frames(32);
    EXPECT_TRUE(NearlyEqual(t.LocalPosition(), {-5, -11, 3}, 1e-4f));
}

TEST_F(WorldTweenTest, RotationsGoTheShortWayOrAllTheWayRound) {
    t.SetLocalEulerAngles({0, 0, 270});
    // 270 and -90 degrees are the same orientation, so the short way has nothing to turn.
    tween::LocalRotate(t, {0, 0, -90}, 1).SetEase(Ease::Linear);
    Frames(32);
    EXPECT_TRUE(NearlyEqual(t.LocalRotation(), Quat::Euler(0, 0, 270)));  // already there: no turn

    SceneObject& other = *world.CreateObject("Other");
    Transform& u = other.GetTransform();
    u.SetLocalEulerAngles({0, 0, 270});
    // Here the angles themselves are followed: from 270 to -90 is a turn of -360, and half of it
    // gives 270 - 180 = 90.
    tween::LocalRotate(u, {0, 0, -90}, 1, RotateMode::Beyond360).SetEase(Ease::Linear);
    Frames(32);
    EXPECT_TRUE(NearlyEqual(u.LocalRotation(), Quat::Euler(0, 0, 90)));  // half of a full turn back
}

TEST_F(WorldTweenTest, ARelativeFullTurnWithIncrementalLoopsKeepsSpinning) {
    t.SetLocalEulerAngles({0, 30, 0});
    // A full turn ends in the orientation it began with, so blending between the two end
    // orientations would not move at all. The spin depends on the angle being kept as a number.
    tween::LocalRotate(t, {0, 360, 0}, 1).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // 80 frames are 1.25 turns: 30 + 450 = 480, which is 120 degrees. The next 208 frames add 3.25
    // turns, another 90 degrees, giving 210.
    Frames(64 + 16);
    EXPECT_TRUE(NearlyEqual(t.LocalRotation(), Quat::Euler(0, 120, 0)));
    Frames(64 * 3 + 16);
    EXPECT_TRUE(NearlyEqual(t.LocalRotation(), Quat::Euler(0, 210, 0)));
}

TEST_F(WorldTweenTest, ASwayRocksThereAndBackAndStopsWhereItIsKilled) {
    t.SetLocalEulerAngles({0, 0, 0});
    tween::LocalRotate(t, {0, 0, 35}, 1.5f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(96);
    EXPECT_TRUE(NearlyEqual(t.LocalRotation(), Quat::Euler(0, 0, 35)));
    // 96 frames completed the 1.5 s swing out; 48 more are half of the way back, so the angle is
    // 35 / 2 = 17.5.
    Frames(48);
    EXPECT_TRUE(NearlyEqual(t.LocalRotation(), Quat::Euler(0, 0, 17.5f)));
    // Killing leaves the current value in place, neither finishing the swing nor returning to the
    // start; the ten frames after it show that nothing moves on.
    tween::Kill(t);
    Frames(10);
    EXPECT_TRUE(NearlyEqual(t.LocalRotation(), Quat::Euler(0, 0, 17.5f)));
}

TEST_F(WorldTweenTest, MaterialColourFlashesWithYoyoLoopsAndTexturesScrollIncrementally) {
    Material m;
    m.SetColor(Color::Red());
    // Each loop takes 8 frames. Green goes 0 to 1, back to 0, and to 1 again, so an odd number of
    // yoyo loops ends on the target colour.
    tween::ColorTo(m, Color::White(), 0.125f).SetLoops(3, LoopType::Yoyo);
    tween::OffsetTo(m, {0, 0.3f}, 0.5f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    tween::FloatTo(m, "_FillAmount", 0.8f, 0.25f).SetEase(Ease::InBack);
    Frames(8);
    EXPECT_NEAR(m.GetColor().g, 1, 1e-5f);  // white after the first loop
    Frames(8);
    EXPECT_NEAR(m.GetColor().g, 0, 1e-5f);  // back to red
    Frames(8);
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_FLOAT_EQ(m.GetFloat("_FillAmount"), 0.8f);
    // With the 24 frames before, 96 have run, and three scroll loops of 0.3 each add up to 0.9.
    Frames(72);  // 1.5 s: three loops of the scroll
    EXPECT_NEAR(m.MainTextureOffset().y, 0.9f, 1e-4f);
    EXPECT_TRUE(tween::IsTweening(m));
    tween::Kill(m);
    EXPECT_FALSE(tween::IsTweening(m));
}

TEST_F(WorldTweenTest, CanvasGroupsFadeAndRealTimeCallsRunAtTimeScaleZero) {
    CanvasGroup* group = object.AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    tween::Fade(*group, 1, 0.5f).SetEase(Ease::Linear);
    int fired = 0;
    tween::DelayedCall(0.25f, [&] { ++fired; });
    // At scale zero the fade gets no time, while the delayed call, made without its last argument,
    // still counts real time and fires after 16 frames.
    world.SetTimeScale(0);
    Frames(17);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(group->Alpha(), 0);
    world.SetTimeScale(1);
    Frames(32);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

TEST_F(WorldTweenTest, APathTweenEndsOnTheLastWayPoint) {
    TweenPath* path = object.AddComponent<TweenPath>();
    path->SetWayPoints({{0, 0, 4}, {3, 0, 4}});
    SceneObject& mover = *world.CreateObject("Mover");
    // The path starts where the mover stands: 4 units to the first way point and 3 to the second,
    // 7 in all. Half the time covers 3.5 units, still on the first leg.
    tween::FollowPath(mover.GetTransform(), *path, 1);
    Frames(32);
    EXPECT_TRUE(NearlyEqual(mover.GetTransform().Position(), {0, 0, 3.5f}));
    Frames(32);
    EXPECT_TRUE(NearlyEqual(mover.GetTransform().Position(), {3, 0, 4}));
}

TEST_F(WorldTweenTest, ScheduledRoutinesStopWithTheirOwnerObject) {
    Scheduler& s = SchedulerSystem::Of(world).Routines();
    int runs = 0;
    s.After(
        0.25f, [&] { ++runs; }, OwnerOf(object));
    s.After(
        0.25f, [&] { ++runs; }, RoutineChannel::Slow);
    Frames(4);
    // Switching the owner off for two frames, before the 0.25 s are up, cancels its routine for
    // good; switching it on again does not bring it back. Only the routine without an owner is
    // counted.
    object.SetActive(false);
    Frames(2);
    object.SetActive(true);
    Frames(30);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace fc

namespace fc {
namespace {

// Starts a delayed call from its per-frame step, once.
struct DelayStarter : Component {
    FC_COMPONENT(DelayStarter)
    int64_t firedFrame = -1;
    // Negative until the call is made; it also serves as the guard that keeps later frames from
    // starting more calls.
    int64_t startFrame = -1;
    void OnFrame() override {
        if (startFrame >= 0) return;
        startFrame = GetTime().frameCount;
        tween::DelayedCall(
            0.25f, [this] { firedFrame = GetTime().frameCount; }, true);
    }
};

TEST(WorldTweenTiming, ADelayedCallMadeDuringAFrameCountsFromTheNextFrame) {
    World world;
    DelayStarter* s = world.CreateObject("starter")->AddComponent<DelayStarter>();
    for (int i = 0; i < 40; ++i) world.Step(1.0f / 60);
    ASSERT_GE(s->startFrame, 0);
    // 0.25 s at 60 frames a second is 15 frames after the frame that asked for it, never 14.
    EXPECT_EQ(s->firedFrame - s->startFrame, 15);
}

}  // namespace
}  // namespace fc

namespace fc {
namespace {

// One frame in which a scheduled routine and a delayed tween call fall due together; the world
// is touched through `first` before `second`.
std::string DueTogether(bool schedulerFirst) {
    World world;
    std::string order;
    auto routine = [&] {
        SchedulerSystem::Of(world).Routines().After(
            0.25f, [&] { order += "routine" + std::to_string(world.GetTime().frameCount) + " "; });
    };
    // A routine waits from the frame after it was asked; the tween call counts from the first.
    auto tween = [&] {
        // The routine starts waiting in frame 1 and needs 16 more frames, so it is due in frame
        // 17. The call counts frame 1 as well, so it is given 17/64 s to meet it.
        tween::DelayedCall(
            0.25f + 1.0f / 64, [&] { order += "tween" + std::to_string(world.GetTime().frameCount) + " "; }, false);
    };
    if (schedulerFirst) {
        routine();
        tween();
    } else {
        tween();
        routine();
    }
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 64);  // exact in binary: both fall due in frame 17
    return order;
}

TEST(WorldSystemOrder, RoutinesRunBeforeFrameTweensWhicheverWasTouchedFirst) {
    // The frame number is part of the text, so a mismatch shows whether the timing or only the
    // order has changed.
    EXPECT_EQ(DueTogether(true), "routine17 tween17 ");
    EXPECT_EQ(DueTogether(false), "routine17 tween17 ");
}

}  // namespace
}  // namespace fc
