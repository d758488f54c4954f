// The colour of a juice is the plain mean of its fruits' colours.
#include <gtest/gtest.h>

#include <vector>

#include "game/finale/ColorCombiner.h"

namespace {

using Utilities::Helpers::ColorCombiner;

// Each channel is summed and divided by the number of colours: green in the out-of-range case is
// (-1 + 1) / 2 = 0, and red stays at 2. An empty list gives zeros instead of a division by zero.
TEST(ColorCombiner, IsTheMeanOfEveryChannelAlphaIncludedWithoutClamping) {
    const struct {
        const char* name;
        std::vector<fc::Color> colors;
        fc::Color mean;
    } cases[] = {
        {"one colour unchanged", {{0.3f, 0.6f, 0.9f, 0.5f}}, {0.3f, 0.6f, 0.9f, 0.5f}},
        {"red and blue", {fc::Color::Red(), fc::Color::Blue()}, {0.5f, 0, 0.5f, 1}},
        {"alpha averages too", {{1, 1, 1, 1}, {0, 0, 0, 0}}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"out of range stays", {{2, -1, 0, 1}, {2, 1, 0, 1}}, {2, 0, 0, 1}},
        {"none", {}, {0, 0, 0, 0}},
    };
    for (auto& c : cases) EXPECT_EQ(ColorCombiner::Combine(c.colors), c.mean) << c.name;
}

}  // namespace
