/*
 * Checks when a button accepts a click and which button a touch reaches. Calling Click asks the
 * button directly, and it consults its own state and the canvas groups above it before running its
 * listeners and bound actions. UiHitTest works from a screen point, first choosing the top button
 * there and then offering it the tap. Those are separate decisions: a group that does not block
 * touches lets them through to what lies below, while one that is not interactable still catches
 * them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRect.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {

struct Panel : Component {
    FC_COMPONENT(Panel)
    int plays = 0;
    void TriggerPlay() { ++plays; }
};
// Makes the method known under its name, which is how AddBinding refers to it by text.
FC_UI_ACTION(Panel, TriggerPlay);

// A panel with a canvas group holding one button, as the button panel is built.
struct PanelSetup {
    // The world comes first and so is destroyed last; the pointers below refer to objects living
    // in it and are not owned here.
    test::TestWorld t;
    SceneObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    PanelSetup() {
        panel = t.world.CreateObject("Panel");
        group = panel->AddComponent<CanvasGroup>();
        SceneObject* b = t.world.CreateObject("Play", &panel->GetTransform());
        button = b->AddComponent<Button>();
        // The listener keeps the address of this setup, so a PanelSetup must stay where it was
        // built and not be copied.
        button->onClick.Add([this] { ++clicks; });
    }
    // What the panel does when it starts a fade: touches follow the target at once.
    void SetPanelActive(bool active) {
        group->SetBlocksTouches(active);
        group->SetInteractable(active);
    }
};
// The setup is kept apart from the test base class so that a table-driven test can also build a
// new one for each case.
struct PanelWithButton : ::testing::Test, PanelSetup {};

TEST_F(PanelWithButton, ClicksAreRefusedWhileThePanelFadesOutAndTakenAgainOnceItShows) {
    EXPECT_TRUE(button->Click());
    SetPanelActive(false);
    // The alpha stays at 0.6 for the rest of the test, yet the last click is accepted: the two
    // flags decide, not how visible the panel is.
    group->SetAlpha(0.6f);  // mid-fade
    EXPECT_FALSE(button->Click());
    EXPECT_FALSE(button->IsClickable());
    SetPanelActive(true);
    EXPECT_TRUE(button->Click());
    // Only the accepted clicks, the first and the last, reach the listener.
    EXPECT_EQ(clicks, 2);
}

TEST(Button, EachReasonToRefuseAClick) {
    struct Case {
        const char* what;
        std::function<void(PanelSetup&)> apply;
    };
    // Each entry spoils a single condition in a setup that would otherwise accept the click, so a
    // failure points at one rule.
    const Case cases[] = {
        {"group not interactable", [](PanelSetup& f) { f.group->SetInteractable(false); }},
        {"group not blocking touches", [](PanelSetup& f) { f.group->SetBlocksTouches(false); }},
        {"button not interactable", [](PanelSetup& f) { f.button->SetInteractable(false); }},
        {"button disabled", [](PanelSetup& f) { f.button->SetEnabled(false); }},
        {"button object inactive", [](PanelSetup& f) { f.button->GetSceneObject().SetActive(false); }},
        {"panel inactive", [](PanelSetup& f) { f.panel->SetActive(false); }},
        {"outer group not interactable",
         [](PanelSetup& f) {
             SceneObject* outer = f.t.world.CreateObject("Canvas");
             // Puts a closed group above the panel, whose own group stays open, to show that one
             // closed group further up is enough to refuse.
             f.panel->GetTransform().SetParent(&outer->GetTransform());
             outer->AddComponent<CanvasGroup>()->SetInteractable(false);
         }},
    };
    for (const Case& c : cases) {
        // A new setup for each case keeps an earlier change from causing the refusal being tested.
        PanelSetup f;
        c.apply(f);
        EXPECT_FALSE(f.button->Click()) << c.what;
        EXPECT_EQ(f.clicks, 0) << c.what;
    }
}

TEST_F(PanelWithButton, AGroupThatIgnoresItsParentsTakesClicksInsideAClosedOne) {
    SceneObject* outer = t.world.CreateObject("Canvas");
    panel->GetTransform().SetParent(&outer->GetTransform());
    outer->AddComponent<CanvasGroup>()->SetInteractable(false);
    // The search for groups stops at this one, so the closed group above it is not asked.
    group->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->Click());
}

TEST_F(PanelWithButton, ABoundActionRunsOnItsTarget) {
    auto* target = t.world.CreateObject("UI")->AddComponent<Panel>();
    button->AddBinding(target, "TriggerPlay");
    button->AddBinding(&target->GetTransform(), "TriggerPlay");  // given the object: finds the Panel
    // An unknown action is logged and skipped. The click still counts as taken, and the two good
    // bindings and the listener run once each.
    button->AddBinding(target, "Nope");
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(target->plays, 2);
    EXPECT_TRUE(t.log->Contains("no action \"Nope\" on Panel"));
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasGroup, AlphasMultiplyDownTheHierarchy) {
    test::TestWorld t;
    SceneObject* outer = t.world.CreateObject("Canvas");
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    SceneObject* inner = t.world.CreateObject("Panel", &outer->GetTransform());
    auto* g = inner->AddComponent<CanvasGroup>();
    g->SetAlpha(0.4f);
    SceneObject* leaf = t.world.CreateObject("Label", &inner->GetTransform());
    // The label has no group of its own and takes the product of those above it: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*leaf), 0.2f);
    EXPECT_FLOAT_EQ(g->EffectiveAlpha(), 0.2f);
    g->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*leaf), 0.4f);
    // Must be cleared first, so that the next result, the outer 0.5 alone, can come only from the
    // inner group being disabled.
    g->SetIgnoreParentGroups(false);
    g->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*leaf), 0.5f) << "a disabled group does not count";
}

// Two buttons on the same spot: the one drawn later (later sibling) is on top.
struct StackedButtons : ::testing::Test {
    test::TestWorld t;
    Button* lower = nullptr;
    Button* upper = nullptr;
    CanvasGroup* upperGroup = nullptr;
    void SetUp() override {
        t.world.GetInput().SetScreenSize({800, 600});
        // Creation order matters: the lower button's object is made before the panel, which makes
        // the panel the later sibling and draws its button on top.
        lower = MakeButton("Lower");
        SceneObject* panel = t.world.CreateObject("Panel");
        upperGroup = panel->AddComponent<CanvasGroup>();
        upper = MakeButton("Upper", &panel->GetTransform());
    }
    Button* MakeButton(const char* name, Transform* parent = nullptr) {
        SceneObject* o = t.world.CreateObject(name, parent);
        o->AddComponent<UiRect>()->SetSize({200, 100});  // centred on the screen: 300..500 x 250..350
        return o->AddComponent<Button>();
    }
};

TEST_F(StackedButtons, TheTopMostButtonUnderThePointerIsHit) {
    EXPECT_EQ(UiHitTest::TopButtonAt(t.world, {400, 300}), upper);
    EXPECT_EQ(UiHitTest::TopButtonAt(t.world, {100, 100}), nullptr);
    upperGroup->SetBlocksTouches(false);
    EXPECT_EQ(UiHitTest::TopButtonAt(t.world, {400, 300}), lower) << "touches pass through the group";
    upperGroup->SetBlocksTouches(true);
    // Nothing is left to hit at scale zero, although the group blocks touches again, so the lower
    // button is found.
    upper->GetTransform().SetLocalScale({0, 0, 0});  // before its pop-out
    EXPECT_EQ(UiHitTest::TopButtonAt(t.world, {400, 300}), lower);
}

TEST_F(StackedButtons, ATapOnAButtonThatRefusesIsNotPassedToTheOneBelow) {
    int lowerClicks = 0;
    lower->onClick.Add([&] { ++lowerClicks; });
    upperGroup->SetInteractable(false);
    // The refusing button is still the one found. Tap then reports false without trying the next
    // one, so pressing a greyed-out button cannot set off something hidden behind it.
    EXPECT_EQ(UiHitTest::TopButtonAt(t.world, {400, 300}), upper);
    EXPECT_FALSE(UiHitTest::Tap(t.world, {400, 300}));
    EXPECT_EQ(lowerClicks, 0);
}

}  // namespace
