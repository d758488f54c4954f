/*
 * Checks how a Sequence places tweens, callbacks and pauses on one timeline and plays them as a
 * unit. Each test builds a sequence, moves the clock on with Frames and compares the animated
 * floats with values worked out by hand. Tweens are mostly linear so that a value shows directly
 * how far its part has run. Later tests cover loops, destroyed targets, killing, completing and
 * who controls a tween once it has been appended.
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

// Replaces the default OutQuad, so progress equals elapsed time divided by duration.
Tween Lin(float* v, float end, float d) { return tween::To(v, end, d).SetEase(Ease::Linear); }

TEST_F(TweenTest, SequenceTimelinePlacesAppendJoinAndInsert) {
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> calls;
    Sequence s = tween::NewSequence();
    // Append goes to the end of the timeline, Join to the start of the last appended tween, and
    // Insert to a given time. Joining the shorter b and inserting d leave the end at 1, so c
    // starts there.
    s.Append(Lin(&a, 1, 1))               // 0 .. 1
        .Join(Lin(&b, 1, 0.5f))           // 0 .. 0.5
        .Append(Lin(&c, 1, 1))            // 1 .. 2
        .Insert(0.25f, Lin(&d, 1, 0.5f))  // 0.25 .. 0.75
        .InsertCallback(1.5f, [&] { calls.push_back("mid"); })
        .AppendInterval(0.5f)  // ends at 2.5
        .OnComplete([&] { calls.push_back("end"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    Frames(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 0);
    EXPECT_FLOAT_EQ(d, 0.5f);
    Frames(1);  // 1.5
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_FLOAT_EQ(d, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"mid"});
    Frames(0.75f);  // 2.25: in the closing interval
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_TRUE(s.IsActive());
    Frames(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "end"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ASequencedTweenReadsItsStartWhenTheTimelineReachesIt) {
    float v = 0;
    Sequence s = tween::NewSequence();
    s.AppendInterval(1).Append(Lin(&v, 10, 1));
    Frames(0.5f);
    v = 6;
    Frames(1);
    // Halfway from 6 to 10 is 8. A start value read when the tween was created would have given 5.
    EXPECT_FLOAT_EQ(v, 8);
}

TEST_F(TweenTest, ASequencesDelayAndEasingApplyToItsWholeTimeline) {
    float v = 0;
    Sequence s = tween::NewSequence();
    // Both settings act on the sequence, not on the tween just appended, which stays linear.
    s.Append(Lin(&v, 1, 1)).SetDelay(1).SetEase(Ease::InQuad);
    Frames(1);
    EXPECT_FLOAT_EQ(v, 0);
    Frames(0.5f);
    EXPECT_FLOAT_EQ(v, 0.25f);  // InQuad(0.5) of the timeline
    Frames(0.5f);
    EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(TweenTest, AChildsDelayMovesItOnTheTimelineAndJoinsFollowIt) {
    float a = 1, b = 1;
    Sequence s = tween::NewSequence();
    s.Append(Lin(&a, 0, 0.4f).SetDelay(0.3f)).Join(Lin(&b, 0, 0.3f));  // a 0.3..0.7, b 0.3..0.6
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
    Frames(0.25f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    Frames(0.125f);
    // At 0.375 both tweens have run for 0.075 seconds: a = 1 - 0.075 / 0.4 = 0.8125 and b = 1 -
    // 0.075 / 0.3 = 0.75.
    EXPECT_NEAR(a, 0.8125f, 1e-4f);
    EXPECT_NEAR(b, 0.75f, 1e-4f);
    Frames(0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 0);
}

TEST_F(TweenTest, RestartLoopsOfASequenceReplayFromTheFirstStart) {
    float v = 0;
    int mids = 0;
    Sequence s = tween::NewSequence();
    s.Append(Lin(&v, 1, 1)).Append(Lin(&v, 3, 1)).InsertCallback(0.5f, [&] { ++mids; }).SetLoops(2);
    Frames(1.5f);
    EXPECT_FLOAT_EQ(v, 2);
    Frames(1);  // 2.5: second loop, halfway up the first move
    // The second loop starts again from the remembered 0. Reading the start afresh would move from
    // 3 to 1 and show 2 here.
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(mids, 2);
    Frames(2);
    EXPECT_FLOAT_EQ(v, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, AChildWhoseTargetIsDestroyedIsDroppedAndTheRestPlaysOn) {
    auto gone = std::make_unique<Thing>();
    float kept = 0;
    Sequence s = tween::NewSequence();
    s.Append(tween::To(&gone->value, 1, 1, gone->GetHandle())).Join(Lin(&kept, 1, 1));
    Frames(0.25f);
    // Frees the float that the first tween writes to. Its handle tells the sequence to drop that
    // tween while the joined one keeps its place.
    gone.reset();
    Frames(1);
    EXPECT_FLOAT_EQ(kept, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingASequenceStopsItsChildrenAndCompletingRunsThemToTheEnd) {
    float a = 0, b = 0;
    int ends = 0;
    Sequence s1 = tween::NewSequence();
    s1.Append(Lin(&a, 1, 1)).Append(Lin(&a, 2, 1));
    Sequence s2 = tween::NewSequence();
    s2.Append(Lin(&b, 1, 1)).AppendCallback([&] { ++ends; }).Append(Lin(&b, 2, 1));
    Frames(0.5f);
    s1.Kill();
    s2.Complete();
    // Checked before the clock moves again: Complete works at once and still fires the callback
    // between the two moves.
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_EQ(ends, 1);
    Frames(1);
    // The killed sequence leaves a where it stood at 0.5, and its second move never begins.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenCannotJoinTwoSequences) {
    float v = 0;
    Tween t = Lin(&v, 1, 1);
    Sequence s1 = tween::NewSequence(), s2 = tween::NewSequence();
    s1.Append(t);
    // The second append is ignored because the tween already belongs to s1, so s2 stays empty.
    s2.Append(t);
    EXPECT_FLOAT_EQ(s2.Duration(), 0);
    // The old handle can no longer stop the tween, as the final value of 1 shows.
    t.Kill();  // the sequence owns it now
    Frames(1);
    EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(TweenTest, AJoinedDelayedCallFiresAfterItsWaitFromTheJoinPoint) {
    float v = 0;
    // -1 means not fired yet, and -2 would mean that it fired with no tween active.
    float firedAt = -1;
    Sequence s = tween::NewSequence();
    s.Append(Lin(&v, 1, 1).SetDelay(0.5f)).Join(tween::DelayedCall(2.5f, [&] {
        firedAt = tweens.ActiveCount() > 0 ? v : -2;
    }));
    // The join point is 0.5, after the first tween's delay, so the call is due at 3.0: not yet at
    // 2.9, but done at 3.1. By then v has long reached 1.
    Frames(2.9f);
    EXPECT_FLOAT_EQ(firedAt, -1);
    Frames(0.2f);
    EXPECT_FLOAT_EQ(firedAt, 1);
}

}  // namespace
}  // namespace fc
