/*
 * Drives AppEventsSdk by hand, with no game loop: Init leaves its work pending and the next Update
 * finishes it and calls back. Recorded events are read from the capture recorder and refused ones
 * from the log, both supplied by the fixture. Because the shared instance outlives a single test,
 * the last test resets it before use.
 */
#include "engine/analytics/AppEventsSdk.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/analytics/AnalyticsTestFolder.h"

using fc::analytics::AppEventsSdk;

namespace {
// What the caller's callbacks saw.
struct Caller {
    int completions = 0;
    bool initializedAtCompletion = false;
    std::vector<bool> shown;
    // The lambdas keep pointers to this object and to the SDK, so both must be alive during any
    // Update or cover call that can fire them.
    void InitWith(AppEventsSdk& sdk) {
        sdk.Init(
            [this, &sdk] {
                ++completions;
                // Read inside the callback, to show whether the flag is already set when the
                // caller is told.
                initializedAtCompletion = sdk.IsInitialized();
            },
            [this](bool isGameShown) { shown.push_back(isGameShown); });
    }
};
}  // namespace

TEST_F(AnalyticsTest, InitialisationCompletesAtTheFirstPumpAfterInit) {
    AppEventsSdk sdk(settings, capture);
    Caller caller;
    sdk.Update();  // nothing pending yet
    caller.InitWith(sdk);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(caller.completions, 0);

    sdk.Update();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(caller.completions, 1);
    EXPECT_TRUE(caller.initializedAtCompletion);
    sdk.Update();
    EXPECT_EQ(caller.completions, 1);
}

TEST_F(AnalyticsTest, AFailingInitialisationStillCallsBackAndDropsLaterEvents) {
    settings.failInit = true;
    AppEventsSdk sdk(settings, capture);
    Caller caller;
    caller.InitWith(sdk);
    sdk.Update();
    EXPECT_EQ(caller.completions, 1);
    EXPECT_FALSE(caller.initializedAtCompletion);
    EXPECT_FALSE(sdk.IsInitialized());

    sdk.ActivateApp();
    sdk.LogAppEvent("startedLevel", 1);
    // Both lines come from initialisation itself; the two calls above add one log entry each and
    // no line.
    ASSERT_EQ(capture->lines.size(), 2u);
    EXPECT_EQ(capture->lines[1]["event"], "initFailed");
    EXPECT_EQ(log->Count("before initialisation"), 2);
}

TEST_F(AnalyticsTest, AppEventsAreRecordedWithTheirValue) {
    AppEventsSdk sdk(settings, capture);
    Caller caller;
    caller.InitWith(sdk);
    sdk.Update();
    sdk.ActivateApp();
    sdk.LogAppEvent("completedLevel", 12.0f);

    // Initialisation takes the first two lines, so activateApp is at index 2 and the event at
    // index 3.
    ASSERT_EQ(capture->lines.size(), 4u);
    EXPECT_EQ(capture->lines[2]["event"], "activateApp");
    const auto& line = capture->lines[3];
    EXPECT_EQ(line["event"], "appEvent");
    EXPECT_EQ(line["name"], "completedLevel");
    EXPECT_EQ(line["valueToSum"].get<float>(), 12.0f);
}

TEST_F(AnalyticsTest, CoveringTheGameCallsTheHideCallbackHiddenThenShown) {
    AppEventsSdk sdk(settings, capture);
    Caller caller;
    caller.InitWith(sdk);
    sdk.Update();
    sdk.CoverGame();
    sdk.UncoverGame();
    EXPECT_EQ(caller.shown, (std::vector<bool>{false, true}));
}

TEST_F(AnalyticsTest, ResettingForgetsInitialisationAndCallbacks) {
    AppEventsSdk& sdk = AppEventsSdk::Main();
    sdk.Reset(settings, capture);
    Caller caller;
    caller.InitWith(sdk);
    // Init is still pending here, so the Update below has nothing to complete and CoverGame has no
    // callback to reach.
    sdk.Reset(settings, capture);
    sdk.Update();
    sdk.CoverGame();
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(caller.completions, 0);
    EXPECT_TRUE(caller.shown.empty());
}
