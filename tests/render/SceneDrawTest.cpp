// The world's render and interface components as the window draws them and takes their clicks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonPresses.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "render/SceneDrawer.h"
#include "render/Screenshot.h"
#include "render/Window.h"

using namespace fc;
using namespace fc::render;

namespace {

constexpr int kW = 400, kH = 300;

struct Panel {
    CanvasGroup* group;
    Button* button;
    int clicks = 0;
};

// A full-screen panel with a canvas group and a red "PLAY" button of 200 x 100 in its middle.
Panel MakePanel(World& world) {
    // Taps are given in these pixels: the button covers x 100 to 300 and y 100 to 200, around the
    // centre at (200, 150).
    world.GetInput().SetScreenSize({kW, kH});
    SceneObject* canvas = world.CreateObject("Canvas");
    UiRect* full = canvas->AddComponent<UiRect>();
    full->SetAnchors({0, 0}, {1, 1});
    // The anchors already span the screen from corner to corner, so a size of zero adds nothing to
    // that span and the panel stays full-screen.
    full->SetSize({0, 0});
    Panel p{canvas->AddComponent<CanvasGroup>(), nullptr};
    SceneObject* play = world.CreateObject("Play", &canvas->GetTransform());
    play->AddComponent<UiRect>()->SetSize({200, 100});
    play->AddComponent<UiImage>()->SetColor(Color::Red());
    auto* label = play->AddComponent<UiText>();
    label->SetText("PLAY");
    label->SetFontSize(40);
    p.button = play->AddComponent<Button>();
    return p;
}

// Plays a press and its release as two separate frames. Each event is pushed, seen by Update and
// only then closed off by EndFrame. Both updates go to the same ButtonPresses, because the release
// has to be matched with the press of the frame before, and both events carry pointer id 1 for the
// same reason. The release also carries the distance moved since the press.
void Tap(World& world, ButtonPresses& presses, Vec2 down, Vec2 up) {
    world.GetInput().PushPointer({PointerEvent::Down, 1, down, {}});
    presses.Update(world);
    world.GetInput().EndFrame();
    world.GetInput().PushPointer({PointerEvent::Up, 1, up, up - down});
    presses.Update(world);
    world.GetInput().EndFrame();
}

}  // namespace

TEST(ButtonPresses, APressReleasedOverTheSameButtonClicksItUnlessItsCanvasGroupRefuses) {
    World world;
    Panel panel = MakePanel(world);
    int clicks = 0;
    panel.button->onClick.Add([&] { ++clicks; });
    ButtonPresses presses;
    const Vec2 centre{kW / 2.0f, kH / 2.0f};
    struct Case {
        const char* what;
        Vec2 down, up;
        bool interactable, blocks;
        float scale;
        int expected;
    };
    // The last case is 90 pixels right of the centre: inside the full-size button, which reaches
    // 100 to each side, but outside the one at scale 0.5, which reaches only 50. So a hit test
    // that ignored the scale would fail here.
    const Case cases[] = {
        {"tap in the middle", centre, centre, true, true, 1, 1},
        {"press inside, release outside", centre, {5, 5}, true, true, 1, 0},
        {"press outside, release inside", {5, 5}, centre, true, true, 1, 0},
        {"panel not interactable", centre, centre, false, true, 1, 0},
        {"panel fading out takes no touches", centre, centre, true, false, 1, 0},
        {"button still popping out at scale 0", centre, centre, true, true, 0, 0},
        {"edge of the scaled-down button", centre + Vec2{90, 0}, centre + Vec2{90, 0}, true, true, 0.5f, 0},
    };
    for (const Case& c : cases) {
        // The counter and all three settings are written anew for each case, so no case depends on
        // the one before it.
        clicks = 0;
        panel.group->SetInteractable(c.interactable);
        panel.group->SetBlocksTouches(c.blocks);
        panel.button->GetTransform().SetLocalScale(Vec3::One() * c.scale);
        Tap(world, presses, c.down, c.up);
        EXPECT_EQ(clicks, c.expected) << c.what;
    }
}

// Gives each test a world with a tagged main camera, 10 units in front of the origin on the
// negative z side, and a drawer to picture it. Tests add objects to the world, call Frame and
// count pixels of a colour in the image that comes back. The clear colour is black, so bright
// pixels come from what the test itself put in.
class SceneDraw : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = Window::Open({"scene test", kW, kH, false, false, false}, error);
        // A skip or a failed assertion in SetUp keeps the test body from running, so the bodies
        // may use window and drawer without checking them.
        if (!window) GTEST_SKIP() << error;
        // The drawable can differ in size from the window asked for, so drawing and reading back
        // both use this size and not kW and kH.
        window->DrawableSize(target.width, target.height);
        ASSERT_TRUE(renderer.Init(FC_SOURCE_DIR "/content", error)) << error;
        drawer = std::make_unique<SceneDrawer>(renderer, "");
        SceneObject* cam = world.CreateObject("Main Camera");
        cam->SetTag(Camera::kMainTag);
        cam->AddComponent<Camera>()->SetClearColor(Color::Black());
        cam->GetTransform().SetPosition({0, 0, -10});
    }
    // Draws the world once and reads the pixels straight back. The screen size is set on every
    // call, so it replaces the one MakePanel gave and the interface is laid out for the surface
    // really drawn to.
    Image Frame() {
        world.GetInput().SetScreenSize({float(target.width), float(target.height)});
        drawer->Draw(world, target, overlay);
        return ReadFramebuffer(target.width, target.height);
    }
    // Adds up the pixels for which pick returns true, each counting as 1. The plain function
    // pointer accepts only lambdas without captures.
    static int Count(const Image& img, bool (*pick)(const uint8_t*)) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += pick(img.Pixel(x, y));
        return n;
    }
    MeshRenderer* Fruit(Vec3 at, Color c) {
        SceneObject* o = world.CreateObject("Apple");
        o->GetTransform().SetPosition(at);
        // The sphere mesh is 1 unit across, so a fruit is 0.3 across and fruits 0.6 apart do not
        // touch.
        o->GetTransform().SetLocalScale(Vec3::One() * 0.3f);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMeshName("sphere");
        r->GetMaterial()->SetColor(c);  // every fruit its own material instance
        return r;
    }

    World world;
    // Members are destroyed in reverse order of declaration, so the drawer and then the renderer
    // go while the window they draw in is still open. Keep the window above both.
    std::unique_ptr<Window> window;
    render::Renderer renderer;
    std::unique_ptr<SceneDrawer> drawer;
    DebugOverlay overlay;
    FrameTarget target;
};

TEST_F(SceneDraw, CopiesOfOneFruitCostTheSameDrawCallsWhateverTheirCount) {
    Fruit({0, 0, 0}, Color::Green());
    Frame();
    // Copied now, because the later frame with a hundred fruits is compared with it.
    int one = drawer->LastStats().drawCalls;
    // Starts at 1 because one fruit already stands at the origin, which makes 100 in all. The
    // fruits fill a grid ten wide: i = 37 gives x = 7 * 0.6 - 3 = 1.2 and y = 3 * 0.6 - 3 = -1.2.
    // The blue part of the colour differs for each, so the single draw call has to hold across
    // materials of different colours.
    for (int i = 1; i < 100; ++i) Fruit({(i % 10) * 0.6f - 3, (i / 10) * 0.6f - 3, 0}, Color(0.2f, 1, 0.01f * i));
    auto green = [](const uint8_t* p) { return p[1] > 100 && p[0] < 120 ? true : false; };
    EXPECT_GT(Count(Frame(), green), 2000);
    EXPECT_EQ(drawer->LastStats().drawCalls, one);
    EXPECT_EQ(one, 1);
}

TEST_F(SceneDraw, TheInterfaceFadesWithItsCanvasGroupAndSitsOverTheWorld) {
    Panel panel = MakePanel(world);
    SceneObject* wall = world.CreateObject("Wall");
    wall->GetTransform().SetLocalScale({30, 30, 1});
    wall->AddComponent<MeshRenderer>()->SetMeshName("cube");
    auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60 ? true : false; };
    auto white = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200 ? true : false; };
    Image shown = Frame();
    // The button is 20000 pixels, and the margin of 6000 leaves room for the white letters that
    // cover part of the red.
    EXPECT_NEAR(Count(shown, red), 200 * 100, 200 * 100 * 0.3);  // the button less its label
    panel.group->SetAlpha(0.5f);
    // An even blend of pure red with a wall pixel of 200 gives about (228, 100, 100), which
    // passes. Full red fails on green being above 60, and a bare wall of 200 fails on green being
    // below 190.
    auto halfRed = [](const uint8_t* p) { return p[0] > 150 && p[0] < 240 && p[1] > 60 && p[1] < 190 ? true : false; };
    EXPECT_GT(Count(Frame(), halfRed), 10000);  // half red over the grey-white wall
    panel.group->SetAlpha(0);
    EXPECT_EQ(Count(Frame(), red), 0);
    EXPECT_GT(Count(shown, white), 100);  // the label
}

TEST_F(SceneDraw, TextMeshesStandInTheWorldWithTheirColour) {
    SceneObject* o = world.CreateObject("Gate text");
    auto* text = o->AddComponent<Text3D>();
    text->SetText("÷2");
    text->SetColor(Color::Yellow());
    text->SetFontSize(30);
    auto yellow = [](const uint8_t* p) { return p[0] > 200 && p[1] > 180 && p[2] < 80 ? true : false; };
    EXPECT_GT(Count(Frame(), yellow), 300);
    // Nothing else changes between the two frames, so the yellow counted before must have come
    // from the text.
    o->SetActive(false);
    EXPECT_EQ(Count(Frame(), yellow), 0);
}

namespace {

// A drawn component of the test's own, registered from here like any game drawable.
struct RedSign : Component {
    FC_COMPONENT(RedSign)
};
// Adds one cube, placed by the sign's own transform. It is unlit so that the red reaches the
// screen unshaded, as the test's colour check needs green and blue below 60.
void DrawRedSign(const RedSign& sign, DrawContext& ctx) {
    DrawMaterial state;
    state.shader = ShaderKind::Unlit;
    DrawInstance i{sign.GetTransform().LocalToWorld(), Color::Red(), {0, 0, 1, 1}};
    ctx.Add(MeshData::Builtin("cube"), 0, state, i);
}
// Ties the component type to its draw function. The test below never calls DrawRedSign itself, so
// red pixels there show that the drawer found it through this registration.
FC_REGISTER_DRAWER(RedSign, DrawRedSign);

}  // namespace

TEST_F(SceneDraw, ADrawableRegisteredOutsideTheCollectorIsDrawnBesideTheEngineOnes) {
    auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60 ? true : false; };
    auto green = [](const uint8_t* p) { return p[1] > 100 && p[0] < 120 ? true : false; };
    SceneObject* sign = world.CreateObject("Sign");
    // At 1.5 to either side the two unit-sized shapes lie 2 units apart edge to edge, so neither
    // hides the other.
    sign->GetTransform().SetPosition({-1.5f, 0, 0});
    sign->AddComponent<RedSign>();
    SceneObject* fruit = world.CreateObject("Fruit");
    fruit->GetTransform().SetPosition({1.5f, 0, 0});
    auto* body = fruit->AddComponent<MeshRenderer>();
    body->SetMeshName("sphere");
    body->GetMaterial()->SetColor(Color::Green());
    Image both = Frame();
    EXPECT_GT(Count(both, red), 500);
    EXPECT_GT(Count(both, green), 500);
    // One is switched off through its object and the other through its component, and both ways
    // have to stop the drawing.
    sign->SetActive(false);
    body->SetEnabled(false);
    Image none = Frame();
    EXPECT_EQ(Count(none, red), 0);
    EXPECT_EQ(Count(none, green), 0);
}

TEST_F(SceneDraw, AWorldDrawnAtAFractionOfThePixelsFillsTheFrameUnderAnInterfaceAtFullPixels) {
    Panel panel = MakePanel(world);
    // A green fruit in each corner of the view, clear of the button in the middle.
    for (Vec3 at : {Vec3{-3, -2, 0}, Vec3{3, -2, 0}, Vec3{-3, 2, 0}, Vec3{3, 2, 0}})
        Fruit(at, Color::Green())->GetSceneObject().GetTransform().SetLocalScale(Vec3::One() * 2);
    auto green = [](const uint8_t* p) { return p[1] > 100 && p[0] < 120 ? true : false; };
    auto quarters = [&](const Image& img) {
        std::array<int, 4> n{};
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (green(img.Pixel(x, y))) ++n[(x * 2 / img.width) + 2 * (y * 2 / img.height)];
        return n;
    };
    Image full = Frame();
    const int calls = drawer->LastStats().drawCalls;
    target.worldScale = 0.5f;
    Image half = Frame();
    // The world, from a buffer of a quarter of the pixels, over the whole frame as before.
    const std::array<int, 4> a = quarters(full), b = quarters(half);
    for (int q = 0; q < 4; ++q) EXPECT_NEAR(b[q], a[q], a[q] * 0.15 + 20) << "quarter " << q;
    EXPECT_EQ(drawer->LastStats().drawCalls, calls + 1) << "the buffer's picture is one more call";
    // The interface is the frame's own: the button and its label, pixel for pixel the same.
    ScreenRect r = panel.button->GetComponent<UiRect>()->GetScreenRect();
    int differ = 0;
    for (int y = static_cast<int>(r.min.y) + 2; y < static_cast<int>(r.max.y) - 2; ++y)
        for (int x = static_cast<int>(r.min.x) + 2; x < static_cast<int>(r.max.x) - 2; ++x)
            differ += std::memcmp(full.Pixel(x, target.height - 1 - y), half.Pixel(x, target.height - 1 - y), 3) != 0;
    EXPECT_EQ(differ, 0);
}

// What the window gathers from the world is kept while the world's structure stays the same:
// each change between two frames must show in the next one.
TEST_F(SceneDraw, WhatChangesBetweenTwoFramesIsDrawnInTheNext) {
    auto green = [](const uint8_t* p) { return p[1] > 100 && p[0] < 120 ? true : false; };
    auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60 ? true : false; };
    auto left = [&](const Image& img) {  // green pixels in the left half
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width / 2; ++x) n += green(img.Pixel(x, y));
        return n;
    };
    SceneObject* holder = world.CreateObject("Holder");
    MeshRenderer* a = Fruit({2, 0, 0}, Color::Green());
    a->GetSceneObject().GetTransform().SetLocalScale(Vec3::One() * 2);
    a->GetSceneObject().GetTransform().SetParent(&holder->GetTransform());
    EXPECT_GT(Count(Frame(), green), 500);
    EXPECT_EQ(left(Frame()), 0);
    holder->GetTransform().SetPosition({-4, 0, 0});  // the parent moves, the fruit with it
    EXPECT_GT(left(Frame()), 500);
    SceneObject* cam = world.FindWithTag(Camera::kMainTag);
    cam->GetTransform().SetPosition({-8, 0, -10});  // the camera follows: the fruit on the right
    EXPECT_EQ(left(Frame()), 0);
    cam->GetTransform().SetPosition({0, 0, -10});
    EXPECT_GT(left(Frame()), 500);
    a->GetMaterial()->SetShader("DepthMask");  // the same material, now drawn as depth only
    EXPECT_EQ(Count(Frame(), green), 0);
    a->GetMaterial()->SetShader("Lit");
    EXPECT_GT(left(Frame()), 500);
    holder->SetActive(false);
    EXPECT_EQ(Count(Frame(), green), 0);
    holder->SetActive(true);
    world.Destroy(&a->GetSceneObject());
    world.Step(0.02f);
    EXPECT_EQ(Count(Frame(), green), 0);
    SceneObject* sign = world.CreateObject("Sign");
    sign->AddComponent<RedSign>();
    EXPECT_GT(Count(Frame(), red), 500);

    // The interface: a green image over a red one, then the red one brought to the front.
    world.Destroy(sign);
    world.Step(0.02f);
    world.GetInput().SetScreenSize({kW, kH});
    SceneObject* canvas = world.CreateObject("Canvas");
    UiRect* full = canvas->AddComponent<UiRect>();
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSize({0, 0});
    SceneObject* back = world.CreateObject("Back", &canvas->GetTransform());
    back->AddComponent<UiRect>()->SetSize({200, 100});
    back->AddComponent<UiImage>()->SetColor(Color::Red());
    SceneObject* front = world.CreateObject("Front", &canvas->GetTransform());
    front->AddComponent<UiRect>()->SetSize({200, 100});
    front->AddComponent<UiImage>()->SetColor(Color::Green());
    Image greenOnTop = Frame();
    EXPECT_GT(Count(greenOnTop, green), 15000);
    EXPECT_EQ(Count(greenOnTop, red), 0);
    back->GetTransform().SetAsLastSibling();
    EXPECT_GT(Count(Frame(), red), 15000);
    back->SetActive(false);
    EXPECT_GT(Count(Frame(), green), 15000);
}
