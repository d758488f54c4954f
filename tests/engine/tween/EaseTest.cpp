/*
 * Checks the easing curves as plain functions from a time in 0 .. 1 to a progress value. A table
 * compares single points with known results, and loops over the whole enum check the end values
 * and the name lookup. Back curves are also tried with an overshoot of their own.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using fc::Ease;

namespace {
// One curve, the time to evaluate it at and the value it must give there.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};
}  // namespace

TEST(Ease, CurvesGiveTheirStandardValuesAtKnownPoints) {
    // Out curves mirror In curves: OutQuad(0.2) = 1 - 0.8 * 0.8 = 0.36. The three OutBounce rows
    // each fall on a different arc of the bounce, since each arc has its own formula.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.2f, 0.36f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(fc::Evaluate(c.ease, c.t), c.expected, 1e-5f) << fc::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < fc::kEaseCount; ++i) {
        // The cast relies on the curves being numbered from 0 to kEaseCount - 1 without gaps.
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(fc::Evaluate(e, 0), 0, 1e-6f) << fc::EaseName(e);
        EXPECT_NEAR(fc::Evaluate(e, 1), 1, 1e-6f) << fc::EaseName(e);
    }
}

TEST(Ease, BackCurvesTakeTheirOvershoot) {
    // Overshoot 1, as the weighing scale's platform uses: OutBack(0.5) = 1 exactly.
    EXPECT_NEAR(fc::Evaluate(Ease::OutBack, 0.5f, 1.0f), 1.0f, 1e-6f);
    // The InBack formula t * t * ((s + 1) * t - s) with s = 1 and t = 0.5 gives 0.25 * (1 - 1) =
    // 0.
    EXPECT_NEAR(fc::Evaluate(Ease::InBack, 0.5f, 1.0f), 0.0f, 1e-6f);
    // At 0.7 an overshoot of 1 gives 1.036, and the larger default must rise above that.
    EXPECT_GT(fc::Evaluate(Ease::OutBack, 0.7f), fc::Evaluate(Ease::OutBack, 0.7f, 1.0f));
}

TEST(Ease, NamesReadBackAsTheirCurve) {
    for (int i = 0; i < fc::kEaseCount; ++i) {
        // The result starts as Linear, so for Linear itself only the returned true shows that the
        // name was found.
        Ease e = static_cast<Ease>(i), back = Ease::Linear;
        ASSERT_TRUE(fc::EaseFromName(fc::EaseName(e), back));
        EXPECT_EQ(back, e);
    }
    Ease unused;
    EXPECT_FALSE(fc::EaseFromName("OutWobble", unused));
    EXPECT_EQ(fc::kDefaultEase, Ease::OutQuad);
}
