// The button panel: one button at a time, each popping out late; clicks drive the level flow
// behind a guard that lets one action through per level swap.
#include "game/ui/GameStateUI.h"

#include <gtest/gtest.h>

#include "engine/tween/ValueTweens.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"
#include "game/ui/PanelFixture.h"

namespace uitest {
namespace {

// Plays the panel as a user would and watches the level flow react. A test brings up a level,
// raises an event or clicks a button, and then reads which buttons are active, their scales, the
// group alphas and the log. The path under test is a circle: a level's end shows Next or Retry,
// the click goes through the panel to the LevelManager, the scenes swap, and the loaded scenes
// bring Play back and lift the guard. Pop-outs and fades are sampled by advancing the world's time
// in small amounts.
TEST_F(Panels, TwoNextClicksBeforeTheScenesLoadAdvanceOneLevelAndLogOneLine) {
    StartAndWaitForLevel();
    EventManager::Trigger(Event::Completed);
    ASSERT_TRUE(Active("Next"));
    // Lines are counted as a difference, so whatever was logged before this point does not matter.
    int linesBefore = ButtonLines();

    EXPECT_TRUE(ClickTarget("Next")->Click());
    Panel()->TriggerNext();  // the guard, not the hidden button, refuses this one
    Panel()->TriggerRetry();
    // One step on from level 1. The level number counts from 1 and the index from 0, hence 2 here
    // and 1 below.
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
    EXPECT_EQ(LevelManager::LevelIndex(), 1);
    EXPECT_EQ(ButtonLines() - linesBefore, 1);
    EXPECT_TRUE(tw.log->Contains("[GameStateUI] Button: Next"));
    EXPECT_FALSE(Active("Next") || Active("Play") || Active("Retry"));

    WaitForSceneLoaded();
    EXPECT_TRUE(tw.world.IsSceneLoaded("L2"));
    EXPECT_FALSE(tw.world.IsSceneLoaded("L1"));
    EXPECT_FALSE(Panel()->IsClickGuarded());
    EXPECT_TRUE(Active("Play"));
}

TEST_F(Panels, PlayHidesThePanelByAFadeThenDeactivatesTheButtonsThenRaisesStarted) {
    StartAndWaitForLevel();
    tw.Seconds(1);  // the play button has popped out
    struct Seen {
        // The starting values are the opposite of what is expected, so a handler that never ran
        // could not pass the checks.
        bool called = false, panelTakesTouches = true, anyButton = true, logged = true;
        float alpha = 0;
    } seen;
    // The state is sampled inside the event because it differs afterwards: the log line, for one,
    // is there once Click has returned.
    EventManager::OnStarted.Add([&] {
        seen.called = true;
        seen.panelTakesTouches = PanelGroup()->BlocksTouches() || PanelGroup()->Interactable();
        seen.alpha = PanelGroup()->Alpha();
        seen.anyButton = Active("Play") || Active("Retry") || Active("Next");
        seen.logged = tw.log->Contains("Button: Play");
    });

    ASSERT_TRUE(ClickTarget("Play")->Click());
    ASSERT_TRUE(seen.called);
    EXPECT_FALSE(seen.panelTakesTouches);
    EXPECT_FLOAT_EQ(seen.alpha, 1) << "hidden at once instead of faded";
    EXPECT_FALSE(seen.anyButton);
    EXPECT_FALSE(seen.logged) << "the line comes after the event";
    EXPECT_TRUE(tw.log->Contains("[GameStateUI] Button: Play"));
    // Play swaps no scenes, so no guard may be left to block the next click.
    EXPECT_FALSE(Panel()->IsClickGuarded());
    // No pop-out was started for the hidden buttons.
    for (const char* b : {"Play", "Retry", "Next"}) EXPECT_FALSE(fc::tween::IsTweening(ButtonOf(b)->GetTransform()));

    tw.Seconds(0.3);
    EXPECT_FLOAT_EQ(PanelGroup()->Alpha(), 0);
}

TEST_F(Panels, TheButtonShownPopsOutHalfASecondLateWithASpringyOvershoot) {
    StartAndWaitForLevel();
    EventManager::Trigger(Event::Failed);
    ASSERT_TRUE(Active("Retry"));
    // Unscaled time, so the measured delay does not depend on the game's time scale.
    const double shown = tw.world.GetTime().unscaledTime;
    float largest = 0;
    // The small margin keeps rounding from adding a turn at the half-second mark, when the pop-out
    // may already have begun.
    while (tw.world.GetTime().unscaledTime - shown < 0.5 - 1e-6) {
        EXPECT_EQ(ScaleOf("Retry"), 0) << "at " << tw.world.GetTime().unscaledTime - shown;
        tw.Frames(1);
    }
    while (tw.world.GetTime().unscaledTime - shown < 0.9) {
        tw.Frames(1);
        // Sampled frame by frame, since the peak above 1 is gone again once the scale has settled.
        largest = std::max(largest, ScaleOf("Retry"));
    }
    EXPECT_GT(largest, 1.02f);
    EXPECT_FLOAT_EQ(ScaleOf("Retry"), 1);
    EXPECT_FALSE(Active("Play") || Active("Next"));
}

TEST_F(Panels, AfterRetryTheSceneLoadedEventPopsThePlayButtonOutOnTheStillShownPanel) {
    StartAndWaitForLevel();
    EventManager::Trigger(Event::Failed);
    tw.Seconds(1);
    ASSERT_TRUE(ClickTarget("Retry")->Click());
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    WaitForSceneLoaded();
    EXPECT_TRUE(tw.world.IsSceneLoaded("L1"));
    EXPECT_TRUE(Active("Play"));
    EXPECT_EQ(ScaleOf("Play"), 0);
    // Unlike Play, Retry does not fade the panel, so it is still fully visible and usable here.
    EXPECT_FLOAT_EQ(PanelGroup()->Alpha(), 1);
    EXPECT_TRUE(PanelGroup()->Interactable());
    tw.Seconds(0.85);
    EXPECT_FLOAT_EQ(ScaleOf("Play"), 1);
    // The click getting through shows that the guard set by Retry has been lifted.
    EXPECT_TRUE(ClickTarget("Play")->Click());
}

TEST_F(Panels, AFadingOutPanelRefusesTouchesAtOnce) {
    StartAndWaitForLevel();
    tw.Seconds(1);
    fc::Vec2 centre = ButtonOf("Play")->GetComponent<fc::UiRect>()->GetScreenRect().Center();
    // Proves first that a tap here would reach the button, so the refusal below can only come from
    // hiding the panel.
    ASSERT_EQ(fc::UiHitTest::TopButtonAt(tw.world, centre), ClickTarget("Play"));

    Panel()->Hide();
    // No frame has run since Hide, so the panel still looks solid; touches are refused because of
    // its state, not its transparency.
    EXPECT_GT(PanelGroup()->Alpha(), 0.99f);
    EXPECT_FALSE(ClickTarget("Play")->IsClickable());
    EXPECT_FALSE(fc::UiHitTest::Tap(tw.world, centre));
    EXPECT_EQ(ButtonLines(), 0);

    // Fading in takes touches from the start.
    Panel()->Show();
    EXPECT_TRUE(ClickTarget("Play")->IsClickable());
}

struct StartCase {
    const char* name;
    bool startHidden;
    float alpha;
};
class PanelsStart : public Panels, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PanelsStart, StartHiddenDecidesWhetherTheFirstPlayButtonIsSeen) {
    // Written before the database is opened on the folder. Without a level manager, the Play
    // button has to come from the panel's own start.
    WriteCore(GetParam().startHidden, /*withLevelManager=*/false);
    db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
    tw.world.LoadScene("Core");
    tw.Frames(1);
    EXPECT_FLOAT_EQ(PanelGroup()->Alpha(), GetParam().alpha);
    EXPECT_EQ(PanelGroup()->Interactable(), !GetParam().startHidden);
    EXPECT_TRUE(Active("Play"));
    // The pop-out is prepared even on a hidden panel; only the group's alpha differs between the
    // cases.
    EXPECT_EQ(ScaleOf("Play"), 0);
    // Just short of the half-second delay; the further 0.5 seconds below cover the rest of it and
    // the pop-out.
    tw.Seconds(0.45);
    EXPECT_EQ(ScaleOf("Play"), 0);
    tw.Seconds(0.5);
    EXPECT_FLOAT_EQ(ScaleOf("Play"), 1);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelsStart,
                         ::testing::Values(StartCase{"Shown", false, 1}, StartCase{"Hidden", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Panels, TheDimmerDarkensWhenTheLevelEndsAndClearsWhenTheNextScenesAreIn) {
    StartAndWaitForLevel();
    EXPECT_FLOAT_EQ(DimmerGroup()->Alpha(), 0);
    EventManager::Trigger(Event::Completed);
    tw.Frames(1);
    // Strictly between 0 and 1 after one frame shows a fade and not a jump.
    EXPECT_GT(DimmerGroup()->Alpha(), 0);
    EXPECT_LT(DimmerGroup()->Alpha(), 1);
    tw.Seconds(0.3);
    EXPECT_FLOAT_EQ(DimmerGroup()->Alpha(), 1);

    ASSERT_TRUE(ClickTarget("Next")->Click());
    tw.Frames(1);
    EXPECT_FLOAT_EQ(DimmerGroup()->Alpha(), 1) << "stays dark while the scenes swap";
    WaitForSceneLoaded();
    tw.Seconds(0.3);
    EXPECT_FLOAT_EQ(DimmerGroup()->Alpha(), 0);
}

}  // namespace
}  // namespace uitest
