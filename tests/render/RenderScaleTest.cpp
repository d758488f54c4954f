// How finely a phone's browser draws the world as its frames get slow and fast again.
#include <gtest/gtest.h>

#include <vector>

#include "render/RenderScale.h"

using namespace fc;
using namespace fc::render;

namespace {

// Frame times a binary fraction can hold exactly, so windows end on the frame they should.
constexpr double kFast = 1 / 64.0, kSlow = 1 / 16.0;

RenderScaleTuning Phone() {
    RenderScaleTuning s;
    s.maxScale = 2;
    s.frameBudget = 0.02f;
    s.slowSeconds = 2;
    s.recoverSeconds = 4;
    return s;
}

// Frames of `frame` seconds for `seconds`; the steps passed through, in order.
std::vector<int> PlayFor(RenderScale& scale, double frame, double seconds) {
    std::vector<int> steps;
    for (int i = 0; i < static_cast<int>(seconds / frame + 0.5); ++i)
        if (scale.AddFrame(frame)) steps.push_back(scale.Step());
    return steps;
}

// Seconds of fast frames until the step climbs.
double UntilClimb(RenderScale& scale) {
    const int from = scale.Step();
    double t = 0;
    while (scale.Step() == from && t < 100) {
        scale.AddFrame(kFast);
        t += kFast;
    }
    return t;
}

}  // namespace

TEST(RenderScale, FollowsTheDevicePixelRatioUpToTheCap) {
    struct Case {
        float cap, ratio, scale;
    } cases[] = {{2, 3, 2}, {2, 1.5f, 1.5f}, {2, 1, 1}, {1, 3, 1}, {3, 3, 3}, {2, 0, 1}};
    for (const Case& c : cases) {
        RenderScale scale;
        RenderScaleTuning s = Phone();
        s.maxScale = c.cap;
        scale.Configure(s);
        EXPECT_FLOAT_EQ(scale.Scale(c.ratio), c.scale) << "cap " << c.cap << ", ratio " << c.ratio;
    }
}

TEST(RenderScale, SlowFramesDropOneStepAtATimeAndFastOnesBringItBack) {
    RenderScale scale;
    scale.Configure(Phone());
    EXPECT_TRUE(PlayFor(scale, kFast, 10).empty()) << "a phone within budget keeps its full scale";

    // Just under the slow time: nothing yet; then one step, and a step per further window.
    EXPECT_TRUE(PlayFor(scale, kSlow, 2 - kSlow).empty());
    EXPECT_EQ(PlayFor(scale, kSlow, kSlow), std::vector<int>{1});
    EXPECT_FLOAT_EQ(scale.Scale(3), 2 * RenderScale::kSteps[1]);
    EXPECT_EQ(PlayFor(scale, kSlow, 20), (std::vector<int>{2, 3})) << "it stops at the coarsest step";

    // Back up one step per recovery time within budget.
    EXPECT_TRUE(PlayFor(scale, kFast, 4 - kFast).empty());
    EXPECT_EQ(PlayFor(scale, kFast, kFast), std::vector<int>{2});
    EXPECT_EQ(PlayFor(scale, kFast, 8), (std::vector<int>{1, 0}));
    EXPECT_FLOAT_EQ(scale.Scale(3), 2);

    PlayFor(scale, kSlow, 2);
    ASSERT_EQ(scale.Step(), 1);
    scale.Configure(Phone());
    EXPECT_EQ(scale.Step(), 0) << "new tuning starts again at the full scale";
}

TEST(RenderScale, HitchesAndPausesAreNotSlowFrames) {
    RenderScale scale;
    scale.Configure(Phone());
    // A scene load's long frames among fast ones, and a tab hidden for minutes.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(scale.AddFrame(0.4));
        PlayFor(scale, kFast, 1);
    }
    EXPECT_FALSE(scale.AddFrame(120));
    EXPECT_EQ(scale.Step(), 0);
}

TEST(RenderScale, AClimbThatFailsAtOnceWaitsLongerNextTime) {
    RenderScale scale;
    scale.Configure(Phone());
    PlayFor(scale, kSlow, 2);
    ASSERT_EQ(scale.Step(), 1);
    EXPECT_DOUBLE_EQ(UntilClimb(scale), 4);
    // The full scale is too much for this phone: down again at once, and the next climb waits
    // twice as long.
    PlayFor(scale, kSlow, 2);
    ASSERT_EQ(scale.Step(), 1);
    EXPECT_DOUBLE_EQ(UntilClimb(scale), 8);
}
