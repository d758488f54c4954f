// The scale's weight text and its grading.
#include <gtest/gtest.h>

#include "FinaleFixture.h"
#include "game/finale/WeighingScale.h"

namespace {

using namespace finale_test;
using Finale::WeighingScale;

// Above one the fraction is cut off, not rounded: 57.9 must give 57kg and 150.99 must give 150kg.
// At or below one the decimals stay, so 0.25 shows as 0.25kg, while whole values such as 1 and 0
// carry no trailing point.
TEST(WeighingScaleText, ShowsWholeNumbersAboveOneAndDecimalsAtOrBelowIt) {
    const std::pair<float, const char*> cases[] = {
        {57.9f, "57kg"}, {57.0f, "57kg"}, {1.5f, "1kg"},     {1.0f, "1kg"},      {0.25f, "0.25kg"},
        {0.1f, "0.1kg"}, {0.0f, "0kg"},   {0.75f, "0.75kg"}, {150.99f, "150kg"}, {1.0001f, "1kg"},
    };
    for (auto& [value, text] : cases) EXPECT_EQ(WeighingScale::WeightText(value), text) << value;
}

class Grading : public ::testing::Test {
protected:
    void Use(const Json& settingsFields) {
        EditAsset(settings, settingsFields);
        Wire(*scale, "settings", &settings);
    }
    fc::test::TestWorld tw;
    Finale::WeighingScaleSettings settings;
    // Built from tw, so it has to stay declared after it: members are initialised in the order
    // they are declared.
    WeighingScale* scale = tw.world.CreateObject("Scale")->AddComponent<WeighingScale>();
};

// With a maximum of 90 the limits lie at 30 and 60. Exactly 60 already earns the top grade, while
// exactly 30 still gets the lowest, and a weight past the maximum, such as 200, stays at the top.
TEST_F(Grading, ThirdsOfTheMaximumGiveTheGradeAndItsColour) {
    Use({{"max", 90}});
    const struct {
        float weight;
        const char* grade;
        fc::Color color;
    } cases[] = {
        {60, "EXCELLENT!", fc::Color::Green()},  {200, "EXCELLENT!", fc::Color::Green()},
        {59.9f, "GOOD!!", fc::Color::Yellow()},  {45, "GOOD!!", fc::Color::Yellow()},
        {30.01f, "GOOD!!", fc::Color::Yellow()}, {30, "OKAY!", fc::Color::Red()},
        {0, "OKAY!", fc::Color::Red()},
    };
    for (auto& c : cases) {
        std::string grade = scale->GetResults(c.weight);
        EXPECT_EQ(grade, c.grade) << c.weight;
        EXPECT_EQ(scale->GetResultColor(grade), c.color) << c.weight;
    }
}

TEST_F(Grading, TheTopGradeWinsTheColourWhenTwoGradesShareTheirText) {
    Use({{"textExcellent", "NICE"}, {"textGood", "NICE"}});
    EXPECT_EQ(scale->GetResultColor("NICE"), fc::Color::Green());
    // Text that matches no grade falls back to red, the colour of the lowest grade.
    EXPECT_EQ(scale->GetResultColor("anything else"), fc::Color::Red());
}

}  // namespace
