/*
 * Loads a small interface from a scene file and follows a tap from a screen point, through the
 * button found there, to the action the file names on another object. It covers the links that
 * exist only as data: component type names, object ids and action names.
 */
#include <gtest/gtest.h>

#include "engine/data/ContentDatabase.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TouchPad.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {

struct StatePanel : Component {
    FC_COMPONENT(StatePanel)
    int plays = 0;
    void TriggerPlay() { ++plays; }
};
// The file creates this component by its type name, which works only for registered types.
FC_REGISTER_COMPONENT(StatePanel);
FC_UI_ACTION(StatePanel, TriggerPlay);

TEST(UiData, APanelFromAFileRoutesATapToItsBoundAction) {
    test::TempContent content;
    content.Write("scenes/Core.json", R"({"objects": [
      {"id": 1, "name": "Panel", "components": [
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksTouches": true},
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        {"type": "StatePanel"}],
       "children": [
        {"id": 2, "name": "Play", "components": [
          {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
           "position": [0, 40], "size": [300, 120]},
          {"type": "Button", "onClick": [{"target": 1, "action": "TriggerPlay"}]}]}]},
      {"id": 3, "name": "Touchpad", "components": [{"type": "TouchPad", "sensitivity": 5}]}]})");
    test::TestWorld t;
    t.world.GetInput().SetScreenSize({720, 1280});
    // Set up before the scene is loaded, so that the name "Core" can be looked up in the temporary
    // content folder.
    ContentDatabase db(t.world, content.path);
    t.world.LoadScene("Core");
    t.Frames(1);
    // Load problems are written to the log, so stopping here shows their text instead of a
    // confusing failure further down.
    ASSERT_TRUE(t.log->entries.empty()) << t.log->entries.front().text;

    auto* panel = t.world.FindObjectOfType<StatePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(t.world.FindObjectOfType<TouchPad>()->Sensitivity(), 5);
    // The button is 300 by 120 with its bottom middle at (360, 40), so it covers 210..510 by
    // 40..160. The first point is inside and the second is above it, which leaves one play.
    EXPECT_TRUE(UiHitTest::Tap(t.world, {360, 100}));
    EXPECT_FALSE(UiHitTest::Tap(t.world, {360, 600}));
    EXPECT_EQ(panel->plays, 1);
}

}  // namespace
