/*
 * Checks a scheduler that runs actions after a wait, driven by hand-made ticks instead of a clock.
 * The tick in which a routine is first seen only arms it and its wait counts from the next one, so
 * frame counts here are one higher than the wait alone suggests. Owners, tags and ids are the ways
 * to drop a routine before it runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sched/Scheduler.h"

namespace fc {
namespace {

struct Owner : Object {
    bool active = true;
};
bool OwnerActive(const Object& o) { return static_cast<const Owner&>(o).active; }
// Pairs a handle with the check for activity. The handle lets the scheduler notice a destroyed
// owner, and the check casts to Owner, so it fits only handles of that type.
RoutineOwner Of(const Owner& o) { return {o.GetHandle(), OwnerActive}; }

class SchedulerTest : public ::testing::Test {
protected:
    // Frames of 1/64 s; `scale` is the time scale.
    void Frames(int n, float scale = 1) {
        // Scaled time goes first, real time second. 1/64 is exact in binary, so 16 frames add up
        // to exactly 0.25 s.
        for (int i = 0; i < n; ++i) sched.Tick(scale / 64, 1.0f / 64);
    }
    Scheduler sched;
};

TEST_F(SchedulerTest, ARoutineRunsOnceAfterItsWaitCountedFromTheFrameItWasScheduledIn) {
    int runs = 0;
    sched.After(0.25f, [&] { ++runs; });  // 16 frames
    Frames(16);                           // the first tick is the scheduling frame's own
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    Frames(40);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sched.PendingCount(), 0u);
}

TEST_F(SchedulerTest, AZeroWaitRunsAtTheNextFrame) {
    int runs = 0;
    sched.After(0, [&] { ++runs; });
    Frames(1);
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, TheFrameChannelCountsScaledTimeAndTheSlowChannelRealTime) {
    int scaled = 0, real = 0;
    sched.After(
        0.25f, [&] { ++scaled; }, RoutineChannel::Frame);
    sched.After(
        0.25f, [&] { ++real; }, RoutineChannel::Slow);
    // With scale 0 the scaled clock stands still while 40/64 = 0.625 s of real time pass, enough
    // for the slow channel only.
    Frames(40, 0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Frames(17);
    EXPECT_EQ(scaled, 1);
}

TEST_F(SchedulerTest, ADestroyedOwnerDropsTheRoutineWithoutRunningIt) {
    auto owner = std::make_unique<Owner>();
    int runs = 0;
    sched.After(
        0.1f, [&] { ++runs; }, Of(*owner));
    Frames(2);
    // 0.1 s is 6.4 frames, so after two frames the routine is still waiting when its owner goes.
    owner.reset();
    Frames(20);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(sched.PendingCount(), 0u);
}

TEST_F(SchedulerTest, AnOwnerDeactivatedDuringTheWaitNeverRunsItEvenWhenActiveAgain) {
    Owner owner;
    int runs = 0;
    sched.After(
        0.25f, [&] { ++runs; }, Of(owner));
    Frames(4);
    owner.active = false;
    Frames(1);
    owner.active = true;
    Frames(40);
    EXPECT_EQ(runs, 0);

    owner.active = false;
    // Scheduling for an owner that is inactive already gives an id that is not pending.
    EXPECT_FALSE(sched.IsPending(sched.After(
        0.1f, [&] { ++runs; }, Of(owner))));
    owner.active = true;
    sched.After(
        0.1f, [&] { ++runs; }, Of(owner));
    Frames(10);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, CancellingATagEndsEveryRoutineOfThatTagOnly) {
    int a = 0, b = 0;
    sched.After(
        0.1f, [&] { ++a; }, "waves");
    sched.After(
        0.2f, [&] { ++a; }, "waves", RoutineChannel::Slow);
    sched.After(
        0.1f, [&] { ++b; }, "other");
    // The result counts cancelled routines across both channels.
    EXPECT_EQ(sched.CancelTag("waves"), 2);
    EXPECT_EQ(sched.CancelTag("nothing"), 0);
    Frames(30);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, ActionsMayScheduleAndCancelRoutines) {
    std::vector<int> order;
    RoutineId victim = sched.After(0.5f, [&] { order.push_back(99); });
    sched.After(0.1f, [&] {
        order.push_back(1);
        // The victim is due at tick 33 and this action runs at tick 8, so the cancel comes in
        // time.
        sched.Cancel(victim);
        sched.After(0, [&] { order.push_back(2); });
    });
    Frames(60);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, ReusedSlotsNeverRunTwiceInOneFrame) {
    int runs = 0;
    for (int round = 0; round < 5; ++round) {
        RoutineId id = sched.After(1, [] {});
        // Cancelling frees a slot that the next After can take again within the same frame.
        sched.Cancel(id);
        sched.After(0, [&] { ++runs; });
        Frames(1);
        EXPECT_EQ(runs, round);  // a slot seen twice would arm and run in one tick
        Frames(2);
        EXPECT_EQ(runs, round + 1);
    }
}

TEST_F(SchedulerTest, TheSlowChannelCanTickAtItsOwnRate) {
    int runs = 0;
    sched.SetSlowTickInterval(0.125f);  // every 8 frames
    sched.After(
        0.01f, [&] { ++runs; }, RoutineChannel::Slow);
    Frames(8);  // arms at the first slow tick
    EXPECT_EQ(runs, 0);
    // The second slow tick falls on frame 16; the 0.01 s wait ended long before, but the channel
    // looks only once in 8 frames.
    Frames(8);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace fc
