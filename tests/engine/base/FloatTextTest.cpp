/*
 * Checks that a float is written with as few digits as still read back to the same float, first on
 * fixed pairs, then on 2000 seeded random values.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/FloatText.h"
#include "engine/base/Random.h"

using fc::ShortestFloatText;

TEST(FloatText, TheShortestTextThatReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"},
                          {0.25f, "0.25"},
                          {1.0f, "1"},
                          {-2.5f, "-2.5"},
                          {1e-5f, "1e-05"},
                          {0.0f, "0"},
                          {16777216.0f, "16777216"},
                          {3.4028235e38f, "3.4028235e+38"}};
    for (const Case& c : cases) EXPECT_EQ(ShortestFloatText(c.value), c.text) << c.value;
    fc::Random random;
    random.Seed(7);
    for (int i = 0; i < 2000; ++i) {
        float v = random.Range(-1000.0f, 1000.0f) * random.Range(0.0f, 1.0f);
        // Exact equality is meant: a text one digit too short would land on a neighbouring float
        // and fail here.
        EXPECT_EQ(std::strtof(ShortestFloatText(v).c_str(), nullptr), v) << ShortestFloatText(v);
    }
}
