// What the panels hear: a dimmer derived for its own show and hide gets its versions called, and a
// disabled panel hears nothing until enabled again.
#include <gtest/gtest.h>

#include "game/ui/PanelFixture.h"

namespace uitest {
namespace {

class CountingDimmer : public UI::Dimmer {
public:
    void Show() override {
        ++shown;
        Dimmer::Show();
    }
    void Hide() override {
        ++hidden;
        Dimmer::Hide();
    }
    int shown = 0, hidden = 0;
};

TEST(DerivedDimmer, EndedAndSceneLoadedReachItsOwnShowAndHide) {
    fc::test::TestWorld tw;
    auto* dimmer = tw.world.CreateObject("Dimmer")->AddComponent<CountingDimmer>();
    tw.Frames(1);
    EventManager::Trigger(Event::Completed);  // raises ended after it
    EXPECT_EQ(dimmer->shown, 1);
    EventManager::Trigger(Event::SceneLoaded);
    EXPECT_EQ(dimmer->hidden, 1);
    tw.Seconds(0.5);
    EXPECT_FLOAT_EQ(dimmer->Group()->Alpha(), 0);
}

TEST_F(Panels, DisabledPanelsHearNoEventsUntilEnabledAgain) {
    StartAndWaitForLevel();
    UI::Dimmer* dimmer = Object("Dimmer")->GetComponent<UI::Dimmer>();
    dimmer->SetEnabled(false);
    Panel()->SetEnabled(false);
    EventManager::Trigger(Event::Completed);
    tw.Seconds(0.5);
    EXPECT_FLOAT_EQ(DimmerGroup()->Alpha(), 0);
    EXPECT_FALSE(Active("Next"));
    EXPECT_TRUE(Active("Play"));

    dimmer->SetEnabled(true);
    Panel()->SetEnabled(true);
    EventManager::Trigger(Event::Failed);
    tw.Seconds(0.5);
    EXPECT_FLOAT_EQ(DimmerGroup()->Alpha(), 1);
    EXPECT_TRUE(Active("Retry"));
    EXPECT_FALSE(Active("Play"));
}

}  // namespace
}  // namespace uitest
