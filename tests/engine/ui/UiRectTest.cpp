/*
 * Checks where interface rectangles land on the screen, with y counted upwards from the bottom.
 * Anchors pick a span of the parent, or of the screen at the top level; size is added to that
 * span, and the pivot is the point placed by the position and the centre of scaling. Children
 * follow their parent's rectangle and scale, and a canvas scaler uses the same route to fit a
 * fixed layout to other screens.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRect.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {

// Compares edge by edge within a thousandth of a pixel and names the case, since several cases
// share these lines.
void ExpectRect(const ScreenRect& r, Vec2 min, Vec2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3) << what;
}

TEST(UiRect, PlacesItselfByAnchorPivotPositionAndSize) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Vec2 min, max;
    };
    // In the third case the pivot sits at (800 - 10, 600 - 10) = (790, 590), and taking off the
    // size gives (690, 550). In the last, the anchors span 800, the size of -40 leaves 760, and
    // the middle pivot puts 20 on each side.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {300, 250}, {500, 350}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {10, 20}, {60, 70}},
        {"top right, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {690, 550}, {790, 590}},
        {"stretched full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {800, 600}},
        {"stretched with a margin", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 80}, {20, 0}, {780, 80}},
    };
    for (const Case& c : cases) {
        test::TestWorld t;
        t.world.GetInput().SetScreenSize({800, 600});
        auto* r = t.world.CreateObject("R")->AddComponent<UiRect>();
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetPosition(c.position);
        r->SetSize(c.size);
        ExpectRect(r->GetScreenRect(), c.min, c.max, c.what);
    }
}

TEST(UiRect, ChildrenSitInTheirParentAndScaleWithIt) {
    test::TestWorld t;
    t.world.GetInput().SetScreenSize({800, 600});
    SceneObject* panel = t.world.CreateObject("Panel");
    auto* pr = panel->AddComponent<UiRect>();
    pr->SetSize({400, 200});  // 200..600 x 200..400
    SceneObject* button = t.world.CreateObject("Button", &panel->GetTransform());
    auto* br = button->AddComponent<UiRect>();
    br->SetAnchor({1, 0});
    br->SetPivot({1, 0});
    br->SetSize({100, 50});
    ExpectRect(br->GetScreenRect(), {500, 200}, {600, 250}, "in the parent's corner");

    // The child shrinks towards the same centre: its corner (600, 200) moves to (400 + 100, 300 -
    // 50) = (500, 250), and its size halves to 50 by 25.
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // about the panel's centre (400, 300)
    ExpectRect(br->GetScreenRect(), {450, 250}, {500, 275}, "parent at half scale");
    EXPECT_TRUE(br->ContainsScreenPoint({475, 260}));
    // This point was inside the button at full scale, so the hit test must use the scaled
    // rectangle.
    EXPECT_FALSE(br->ContainsScreenPoint({550, 225}));

    panel->GetTransform().SetLocalScale({1, 1, 1});
    button->GetTransform().SetLocalScale({0, 0, 0});
    // (600, 200) is the pivot, the one point the button has shrunk to, and even that does not
    // count as a hit.
    EXPECT_FALSE(br->ContainsScreenPoint({600, 200})) << "a button at scale 0 covers nothing";
}

TEST(CanvasScaler, AnInterfaceLaidOutForTheWindowKeepsItsShareOfAnyScreen) {
    // A 1280x720 layout: a full-screen root, a 320x110 button near the bottom, a bar at the top.
    struct Case {
        const char* what;
        Vec2 screen;
        float factor;
    };
    // The factor is the smaller of width / 1280 and height / 720, so the layout fits both ways.
    // Upright, 1170 / 1280 is about 0.91 against 2532 / 720, about 3.5; sideways, 1170 / 720 =
    // 1.625 wins over about 1.98.
    const Case cases[] = {
        {"the window it was laid out in", {1280, 720}, 1},
        {"a sharp desktop screen", {2560, 1440}, 2},
        {"a phone upright at three pixels a point", {1170, 2532}, 1170.0f / 1280},
        {"the same phone sideways", {2532, 1170}, 1170.0f / 720},
    };
    for (const Case& c : cases) {
        test::TestWorld t;
        t.world.GetInput().SetScreenSize(c.screen);
        SceneObject* canvas = t.world.CreateObject("Canvas");
        auto* root = canvas->AddComponent<UiRect>();
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSize({0, 0});
        canvas->AddComponent<CanvasScaler>();
        auto* button = t.world.CreateObject("Button", &canvas->GetTransform())->AddComponent<UiRect>();
        // An anchor is a share of the real screen and is not scaled, so the centre stays at a
        // fifth of the height while the size grows with the factor.
        button->SetAnchor({0.5f, 0.2f});
        button->SetSize({320, 110});
        auto* bar = t.world.CreateObject("Bar", &canvas->GetTransform())->AddComponent<UiRect>();
        bar->SetAnchor({0.5f, 1});
        // The bar hangs 88 layout units below the top edge, a distance that has to be scaled like
        // a size.
        bar->SetPosition({0, -88});
        bar->SetSize({520, 20});

        ScreenRect b = button->GetScreenRect();
        EXPECT_NEAR(b.Size().x, 320 * c.factor, 0.01f) << c.what;
        EXPECT_NEAR(b.Center().x, c.screen.x / 2, 0.01f) << c.what;
        EXPECT_NEAR(b.Center().y, c.screen.y * 0.2f, 0.01f) << c.what;
        EXPECT_TRUE(button->ContainsScreenPoint(b.Center())) << c.what << ": touches land where it is drawn";
        ScreenRect r = bar->GetScreenRect();
        EXPECT_GE(r.min.x, 0) << c.what;
        EXPECT_LE(r.max.x, c.screen.x) << c.what;
        EXPECT_NEAR(c.screen.y - r.Center().y, 88 * c.factor, 0.01f) << c.what << ": the margin scales too";
        // The scale the button reports has to match the factor by which its rectangle was drawn.
        EXPECT_NEAR(button->ScreenScale().x, c.factor, 1e-4f) << c.what;
    }
}

}  // namespace
