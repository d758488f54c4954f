/*
 * Tests the small stateless helpers for colours, random values, collider sizes and curves, then
 * the delayed calls, which need a running world. The first group compares results with values
 * worked out by hand, or with ranges over many seeded draws. The delayed calls are queued with an
 * owner object or a text tag, and the test world's clock is then moved on to see which ones ran.
 * Whether a wait follows the time scale is chosen for each call, and deactivating or destroying
 * the owner or cancelling the tag drops it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "engine/sched/SchedulerSystem.h"
#include "game/core/BezierCurve.h"
#include "game/core/CallTiming.h"
#include "game/core/ColliderHelper.h"
#include "game/core/ColorsHelper.h"
#include "game/core/RandomValues.h"
#include "support/TestWorld.h"

namespace {

using fc::Color;
using fc::Vec3;
using Quarn::Core::Helper::CallTiming;
using Quarn::Core::Helper::Colors::ColorsHelper;
using Quarn::Core::Scripts::Helper::Utils::ColliderHelper;
using Quarn::Core::Scripts::Helper::Utils::RandomValues;
using Quarn::Core::Scripts::Helper::Utils::Vector2Int;
using Utilities::Math::BezierCurve;

void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}

TEST(ColorsHelper, AveragesEveryChannelAlphaIncludedWhicheverFormTheColoursCome) {
    const Color red = Color::Red(), blue = Color::Blue();
    const std::vector<Color> reds{red, red};
    const Color half{1, 0, 0, 0};
    ExpectColor(ColorsHelper::Combine(red, blue), {0.5f, 0, 0.5f, 1});
    ExpectColor(ColorsHelper::Combine(std::vector<Color>{Color::Green()}), Color::Green());
    // One blue and two reds make three colours: red 2/3, blue 1/3. The single colour counts as one
    // more element, not as half of the result.
    ExpectColor(ColorsHelper::Combine(blue, reds), {2.0f / 3, 0, 1.0f / 3, 1});
    ExpectColor(ColorsHelper::Combine(blue, std::span<const Color>(reds)), {2.0f / 3, 0, 1.0f / 3, 1});
    // Alpha is averaged like the rest; nothing is clamped.
    ExpectColor(ColorsHelper::Combine(Color::White(), half), {1, 0.5f, 0.5f, 0.5f});
    // Two reds of 2 average to 2, where a clamp would give 1.
    ExpectColor(ColorsHelper::Combine(Color{2, 0, 0, 1}, Color{2, 0, 0, 1}), {2, 0, 0, 1});
}

// The average divides by the number of colours, so an empty set is zero divided by zero in every
// channel. Callers must check for an empty set themselves.
TEST(ColorsHelper, AnEmptySetGivesNotANumberRatherThanAColour) {
    const Color c = ColorsHelper::Combine(std::vector<Color>{});
    EXPECT_TRUE(std::isnan(c.r) && std::isnan(c.g) && std::isnan(c.b) && std::isnan(c.a));
}

TEST(RandomValues, WholeRangesExcludeTheirTopAndRealRangesIncludeBothEnds) {
    // A fixed seed on the shared generator makes the draws repeat from run to run.
    fc::Random::Main().Seed(7);
    std::set<float> whole;
    // They start the wrong way round, so the first draw replaces both.
    float lo = 10, hi = -10;
    for (int i = 0; i < 2000; ++i) {
        // The argument's type picks the overload: whole numbers from 2 up to but not including 5,
        // against real numbers between 2 and 5.
        whole.insert(RandomValues::RandomRange(Vector2Int{2, 5}));
        const float r = RandomValues::RandomRange(fc::Vec2{2, 5});
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_EQ(whole, (std::set<float>{2, 3, 4}));
    EXPECT_GE(lo, 2.0f);
    EXPECT_LE(hi, 5.0f);
    // With 2000 draws the extremes should come within 0.1 of each end, which shows that the whole
    // range is used.
    EXPECT_LT(lo, 2.1f);
    EXPECT_GT(hi, 4.9f);
    EXPECT_EQ(RandomValues::RandomRange(fc::Vec2{3, 3}), 3.0f);
}

TEST(RandomValues, PicksReachEveryElementAndAnEmptyListGivesTheDefault) {
    fc::Random::Main().Seed(3);
    const std::vector<std::string> fruits{"apple", "orange", "melon"};
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) seen.insert(RandomValues::GetRandom(fruits));
    EXPECT_EQ(seen, (std::set<std::string>(fruits.begin(), fruits.end())));
    // The default is a value-initialised element: an empty string here, a null pointer below.
    EXPECT_EQ(RandomValues::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(RandomValues::GetRandom(std::vector<int*>{}), nullptr);
    const int one[] = {42};
    EXPECT_EQ(RandomValues::GetRandom(std::span<const int>(one)), 42);
}

TEST(ColliderHelper, WorldSizeFollowsScaleAndSizeButNotRotationOrCentre) {
    struct Case {
        Vec3 size, centre, scale, euler, want;
    };
    // The wanted size is size times scale on each axis; the last case gives 2 x 1, 1 x 2 and 0.5 x
    // 2, so {2, 2, 1}. The turns and the shifted centre must not change it, as they would change
    // an axis-aligned bounding box.
    const Case cases[] = {
        {{1, 1, 1}, {}, {2, 3, 4}, {}, {2, 3, 4}},
        {{1, 1, 1}, {}, {2, 3, 4}, {30, 45, 60}, {2, 3, 4}},
        {{2, 1, 0.5f}, {5, -1, 2}, {1, 2, 2}, {0, 90, 0}, {2, 2, 1}},
    };
    fc::test::TestWorld tw;
    for (const Case& c : cases) {
        auto* parent = tw.world.CreateObject("Parent");
        parent->GetTransform().SetLocalEulerAngles({0, 20, 0});
        auto* o = tw.world.CreateObject("Box", &parent->GetTransform());
        auto* box = o->AddComponent<fc::BoxCollider>();
        box->SetSize(c.size);
        box->SetCentre(c.centre);
        o->GetTransform().SetLocalScale(c.scale);
        o->GetTransform().SetLocalEulerAngles(c.euler);
        EXPECT_TRUE(fc::NearlyEqual(ColliderHelper::GetWorldSize(*box), c.want, 1e-4f))
            << c.want.x << "," << c.want.y << "," << c.want.z;
    }
}

TEST(BezierCurve, StartsAtTheFirstPointEndsAtTheLastAndBalancesTheMiddle) {
    const Vec3 p0{0, 0, 0}, p1{1, 4, 0}, p2{3, 4, 2}, p3{4, 0, 8};
    struct Case {
        float t;
        Vec3 want;
    };
    // The weights are (1-t)^3, 3(1-t)^2 t, 3(1-t)t^2 and t^3. At 0.5 they are 1/8, 3/8, 3/8 and
    // 1/8; at 2 they are -1, 6, -12 and 8.
    const Case cases[] = {
        {0, p0},
        {1, p3},
        {0.5f, (p0 + p1 * 3 + p2 * 3 + p3) / 8},
        // Unclamped: past the end the curve keeps going.
        {2, p0 * -1 + p1 * 6 + p2 * -12 + p3 * 8},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(fc::NearlyEqual(BezierCurve::CalculateCubicBezierPoint(c.t, p0, p1, p2, p3), c.want, 1e-4f))
            << "t=" << c.t;
}

class CallTimingTest : public ::testing::Test {
protected:
    fc::test::TestWorld tw;
    int calls = 0;
};

TEST_F(CallTimingTest, ACallTiedToAnObjectRunsOnceAfterItsDelay) {
    auto* o = tw.world.CreateObject("Owner");
    CallTiming::DelayInvoke([this] { ++calls; }, 0.5f, *o, true);
    // Stops just short of the half second; the next step goes past it to 0.55. The further second
    // shows that the call does not repeat.
    tw.Seconds(0.45);
    EXPECT_EQ(calls, 0);
    tw.Seconds(0.1);
    EXPECT_EQ(calls, 1);
    tw.Seconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallTimingTest, AnObjectDeactivatedBeforeTheTimeDropsTheCallEvenIfActivatedAgain) {
    auto* o = tw.world.CreateObject("Owner");
    CallTiming::DelayInvoke([this] { ++calls; }, 0.5f, *o, true);
    tw.Seconds(0.2);
    o->SetActive(false);
    // The owner is inactive for just one frame, well before the call is due, and that is enough to
    // drop it for good.
    tw.Frames(1);
    o->SetActive(true);
    tw.Seconds(1);
    EXPECT_EQ(calls, 0);
    // A destroyed owner drops its call too.
    auto* d = tw.world.CreateObject("Doomed");
    CallTiming::DelayInvoke([this] { ++calls; }, 0.2f, *d, false);
    tw.world.Destroy(d);
    tw.Seconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(CallTimingTest, OnlyATimeScaleDependentWaitStretchesWithTheTimeScale) {
    auto* o = tw.world.CreateObject("Owner");
    int scaled = 0, real = 0;
    CallTiming::DelayInvoke([&] { ++scaled; }, 1.0f, *o, true);
    CallTiming::DelayInvoke([&] { ++real; }, 1.0f, "hud", false);
    tw.world.SetTimeScale(0.5f);
    // At half speed 1.1 real seconds are 0.55 scaled ones, so just the real wait is over. One more
    // second brings the scaled time to 1.05.
    tw.Seconds(1.1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    tw.Seconds(1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(CallTimingTest, CancellingATagDropsOnlyThatTagsCalls) {
    // The amounts 1, 10 and 100 make the sum tell which calls ran. Both "popup" calls must go,
    // whichever clock they wait on.
    CallTiming::DelayInvoke([this] { calls += 1; }, 0.3f, "popup", true);
    CallTiming::DelayInvoke([this] { calls += 10; }, 0.3f, "popup", false);
    CallTiming::DelayInvoke([this] { calls += 100; }, 0.3f, "other", true);
    CallTiming::DelayInvoke(nullptr, 0.1f, "empty", true);  // no action: ends silently
    fc::SchedulerSystem::Of(tw.world).Routines().CancelTag("popup");
    tw.Seconds(1);
    EXPECT_EQ(calls, 100);
}

}  // namespace
