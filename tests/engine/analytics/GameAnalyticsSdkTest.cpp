/*
 * Checks which progression events GameAnalyticsSdk accepts and what it records for them. Each test
 * hands the SDK the fixture's settings and capture recorder, then counts the captured lines, where
 * a successful Initialize comes first. Refused events show up only in the captured log. The shared
 * instance is covered through Reset, which takes it back to its state before Initialize.
 */
#include "engine/analytics/GameAnalyticsSdk.h"

#include <gtest/gtest.h>

#include "tests/engine/analytics/AnalyticsTestFolder.h"

using fc::analytics::GameAnalyticsSdk;
using fc::analytics::ProgressionStatus;

TEST_F(AnalyticsTest, ProgressionEventsCarryTheServiceStatusCodes) {
    GameAnalyticsSdk sdk(settings, capture);
    sdk.Initialize();
    const std::pair<ProgressionStatus, int> cases[] = {
        {ProgressionStatus::Start, 1}, {ProgressionStatus::Complete, 2}, {ProgressionStatus::Fail, 3}};
    for (auto [status, code] : cases) sdk.AddProgressionEvent(status, "Level_12");

    ASSERT_EQ(capture->lines.size(), 4u);
    EXPECT_EQ(capture->lines[0]["event"], "initialize");
    for (size_t i = 0; i < 3; ++i) {
        const auto& line = capture->lines[i + 1];
        EXPECT_EQ(line["event"], "progression");
        EXPECT_EQ(line["status"], cases[i].second);
        EXPECT_EQ(line["progression"], "Level_12");
        EXPECT_TRUE(line["time"].is_string());
    }
}

TEST_F(AnalyticsTest, ProgressionBeforeInitialisationOrWithoutARealStatusIsDroppedWithAWarning) {
    GameAnalyticsSdk sdk(settings, capture);
    sdk.AddProgressionEvent(ProgressionStatus::Start, "Level_1");
    sdk.Initialize();
    sdk.AddProgressionEvent(ProgressionStatus::Undefined, "Level_1");
    // The cast makes a value that matches no enumerator, which the SDK must refuse just like
    // Undefined.
    sdk.AddProgressionEvent(static_cast<ProgressionStatus>(7), "Level_1");
    ASSERT_EQ(capture->lines.size(), 1u);  // the initialisation only
    // Every refused call names its progression in the log, one entry for each of the three.
    EXPECT_EQ(log->Count("Level_1"), 3);
}

TEST_F(AnalyticsTest, TheSharedInstanceCanBeResetForATest) {
    GameAnalyticsSdk& sdk = GameAnalyticsSdk::Main();
    sdk.Reset(settings, capture);
    sdk.Initialize();
    EXPECT_TRUE(GameAnalyticsSdk::Main().IsInitialized());
    sdk.Reset(settings, capture);
    EXPECT_FALSE(GameAnalyticsSdk::Main().IsInitialized());
    EXPECT_EQ(&sdk, &GameAnalyticsSdk::Main());
}
