#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/FrameClock.h"

using fc::FrameClock;

TEST(FrameClock, RealTimeBecomesWholeFixedStepsWhateverTheDisplayAndTheLoad) {
    struct Case {
        const char* what;
        std::vector<double> frames;  // real seconds between drawn frames
        std::vector<int> steps;
    };
    const double s = 1.0 / 60;
    const Case cases[] = {
        {"a display at the step's rate, jittering", {s * 0.97, s * 1.04, s * 0.95, s * 1.05, s}, {1, 1, 1, 1, 1}},
        {"a display twice as fast", {s / 2, s / 2, s / 2, s / 2}, {0, 1, 0, 1}},
        {"a slow machine at half the rate", {2 * s, 2 * s, 2 * s}, {2, 2, 2}},
        {"a stall is not a leap: a tenth of a second at most", {2.0, s}, {6, 1}},
        {"no time, or time going back", {0, -1, s}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameClock clock;
        std::vector<int> got;
        for (double real : c.frames) got.push_back(clock.Advance(real));
        EXPECT_EQ(got, c.steps);
        EXPECT_FLOAT_EQ(clock.Step(), 1.0f / 60);
    }
}
