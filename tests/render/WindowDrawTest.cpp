// Draws into a real window; skipped where there is no display (run under xvfb-run to include).
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "render/CameraMath.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "render/Window.h"

using namespace fc;
using namespace fc::render;

namespace {

constexpr int kW = 320, kH = 240;
const Color kBackground{0.1f, 0.1f, 0.1f};

// Gives each test a renderer and a fixed camera at (0, 2, -8) that looks at the origin with a 60
// degree view. Tests fill a DrawList by hand, with no world or scene, pass it to Frame and count
// colours in the result.
class WindowDraw : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = Window::Open({"render test", kW, kH, false, false, false}, error);
        if (!window) GTEST_SKIP() << error;
        window->DrawableSize(width, height);
        ASSERT_TRUE(renderer.Init(FC_SOURCE_DIR "/content", error)) << error;
        camera = LookAtView({0, 2, -8}, {0, 0, 0}, 60, float(width) / height);
    }

    const GpuMesh* Mesh(const char* name) { return renderer.Meshes().Get(MeshData::Builtin(name)); }
    // Clears to the background, draws the list and reads the pixels back, in that order. The
    // running number in the file name keeps the frames of a test that draws several apart.
    Image Frame(DrawList& list) {
        renderer.BeginFrame(width, height, kBackground);
        renderer.Draw(list, camera);
        Image img = ReadFramebuffer(width, height);
        // FC_TEST_PNG_DIR keeps every frame for a look.
        if (const char* dir = std::getenv("FC_TEST_PNG_DIR")) {
            std::string error;
            WritePng(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                         std::to_string(frames++) + ".png",
                     img, error);
        }
        return img;
    }
    // Scales the colour from 0..1 to 0..255 before comparing, cutting off the fraction: the
    // background's 0.1 becomes 25, and with the default tolerance channel values from 0 to 64
    // match it.
    static int CountNear(const Image& img, Color c, int tolerance = 40) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.Pixel(x, y);
                if (std::abs(p[0] - int(c.r * 255)) < tolerance && std::abs(p[1] - int(c.g * 255)) < tolerance &&
                    std::abs(p[2] - int(c.b * 255)) < tolerance)
                    ++n;
            }
        return n;
    }
    static DrawInstance At(Vec3 p, Color c, Vec3 s = Vec3::One()) {
        return {Mat4::TRS(p, Quat::Identity(), s), c, {0, 0, 1, 1}};
    }

    // Declared before the renderer so that it is destroyed after it.
    std::unique_ptr<Window> window;
    Renderer renderer;
    CameraView camera;
    int width = 0, height = 0, frames = 0;
};

// The default queue is lower than the 3000 and above that the mask, liquid and text tests use.
DrawMaterial Unlit(int queue = 2000) {
    DrawMaterial m;
    m.shader = ShaderKind::Unlit;
    m.queue = queue;
    return m;
}

}  // namespace

TEST_F(WindowDraw, CubesShowTheirColourAndTheScreenshotReadsBackTheSame) {
    DrawList list;
    // The cubes stand at x = -2, 0 and 2 and are 1 wide, so background shows between them.
    for (int i = 0; i < 3; ++i) list.Add(Mesh("cube"), Unlit(), At({i * 2.0f - 2, 0, 0}, Color::Red()));
    Image img = Frame(list);
    EXPECT_GT(CountNear(img, Color::Red()), 1000);
    EXPECT_GT(CountNear(img, kBackground), 1000);
    std::string path = (std::filesystem::temp_directory_path() / "fc_render_test.png").string(), error;
    ASSERT_TRUE(WritePng(path, img, error)) << error;
    Image back;
    ASSERT_TRUE(ReadPng(path, back, error)) << error;
    EXPECT_EQ(back.width, img.width);
    // PNG is lossless, so the bytes must match exactly, with no tolerance.
    EXPECT_EQ(back.rgba, img.rgba);
    std::filesystem::remove(path);
}

TEST_F(WindowDraw, FogMeltsFarThingsIntoItsColourAndLeavesNearOnesAlone) {
    Look look;
    look.fogColor = Color(0.2f, 0.6f, 1.0f);
    look.fogStart = 20;
    look.fogEnd = 40;
    renderer.SetLook(look);
    DrawList list;
    // The camera is about 8.4 units from this cube, well short of the fog's start at 20. The next
    // one is more than 68 away, past the end at 40, and must show the fog colour alone. It is
    // scaled by 8 so that it still covers enough pixels to count.
    list.Add(Mesh("cube"), Unlit(), At({-1.5f, 0, 0}, Color::Red()));                // 8 units away: clear
    list.Add(Mesh("cube"), Unlit(), At({6, 3, 60}, Color::Red(), Vec3::One() * 8));  // beyond the fog's end
    Image img = Frame(list);
    EXPECT_GT(CountNear(img, Color::Red(), 20), 500);
    EXPECT_GT(CountNear(img, look.fogColor, 20), 500);
    renderer.SetLook(Look{});
}

TEST_F(WindowDraw, TheLitShaderShadesFacesAndTheTopOfTheImageIsTheTop) {
    DrawList list;
    DrawMaterial lit;
    // The sphere is level with the camera, which looks down at the origin, so it appears wholly
    // above the middle of the picture. An image read back upside down would put it in the lower
    // half.
    list.Add(Mesh("sphere"), lit, At({0, 2, 0}, Color::Green()));
    Image img = Frame(list);
    int top = 0, bottom = 0;
    // The background's green is about 25, so only the sphere passes the limit of 60.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.Pixel(x, y)[1] > 60) (y < img.height / 2 ? top : bottom)++;
    EXPECT_GT(top, bottom);
}

TEST_F(WindowDraw, DrawCallsDoNotGrowWithCopiesOfOneMeshAndMaterial) {
    int calls[2];
    for (int run = 0; run < 2; ++run) {
        DrawList list;
        int copies = run == 0 ? 1 : 100;
        // Spheres 0.4 across on a grid with steps of 0.5: i = 37 stands at x = 7 * 0.5 - 2.5 = 1
        // and y = 3 * 0.5 - 2.5 = -1.
        for (int i = 0; i < copies; ++i)
            list.Add(Mesh("sphere"), DrawMaterial{},
                     At({(i % 10) * 0.5f - 2.5f, (i / 10) * 0.5f - 2.5f, 0}, Color(1, 0.5f, 0), {0.4f, 0.4f, 0.4f}));
        Frame(list);
        calls[run] = renderer.Stats().drawCalls;
    }
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 1);
}

TEST_F(WindowDraw, AMaskVolumeHidesWhatLaterQueuesDrawBehindIt) {
    DrawMaterial mask = Unlit(3000);
    mask.shader = ShaderKind::DepthMask;
    // The round without the mask proves that the cube is in view, so that a count of zero in the
    // other round means something.
    for (bool masked : {false, true}) {
        DrawList list;
        // The slab stands between the camera at z = -8 and the cube at the origin, and is wide
        // enough to cover the cube from there. Its queue, 3000, comes before the cube's 3002: the
        // mask has to be in the depth buffer first, or the cube would already be on the screen.
        if (masked) list.Add(Mesh("cube"), mask, At({0, 0, -2}, Color::White(), {3, 3, 0.2f}));
        list.Add(Mesh("cube"), Unlit(3002), At({0, 0, 0}, Color::Blue()));
        int blue = CountNear(Frame(list), Color::Blue());
        if (masked)
            EXPECT_EQ(blue, 0);
        else
            EXPECT_GT(blue, 500);
    }
}

TEST_F(WindowDraw, LiquidLevelFollowsTheFillAmountAndTheWobbleTiltsIt) {
    // Draws one cylinder of liquid and returns its yellow pixels left and right of the middle of
    // the picture; their sum tells the level and their difference the tilt. The fill amount runs
    // backwards: 2 is empty, 0.5 is part full and -0.3 is full.
    auto liquid = [&](float fill, float wobbleZ) {
        DrawMaterial m;
        m.shader = ShaderKind::Liquid;
        m.queue = 3000;
        m.fillAmount = fill;
        m.wobbleZ = wobbleZ;
        m.tint = Color::Yellow();
        DrawList list;
        list.Add(Mesh("cylinder"), m, At({0, 0, 0}, Color::White()));
        Image img = Frame(list);
        int left = 0, right = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.Pixel(x, y);
                // Yellow has much red and little blue; the dark background fails on red.
                if (p[0] > 100 && p[2] < 60) (x < img.width / 2 ? left : right)++;
            }
        return std::pair{left, right};
    };
    auto empty = liquid(2, 0), full = liquid(-0.3f, 0), half = liquid(0.5f, 0), tilted = liquid(0.5f, 0.3f);
    EXPECT_EQ(empty.first + empty.second, 0);
    // An emptied container still sloshing from its move shows no juice.
    for (float fill : {2.0f, 1.5f}) {
        // A strong tilt raises one side of the surface, which must not lift any liquid into view
        // when the level is this low.
        auto sloshing = liquid(fill, 0.8f);
        EXPECT_EQ(sloshing.first + sloshing.second, 0) << fill;
    }
    EXPECT_GT(full.first + full.second, half.first + half.second);
    EXPECT_GT(half.first + half.second, 0);
    // A level surface splits almost evenly about the middle, so its difference is small. The extra
    // 50 pixels keep a few stray edge pixels from passing as a tilt.
    EXPECT_GT(std::abs(tilted.first - tilted.second), std::abs(half.first - half.second) + 50);
}

TEST_F(WindowDraw, TextDrawsEveryCharacterTheGatesShow) {
    DrawMaterial text;
    text.shader = ShaderKind::Text;
    text.queue = 3000;
    for (const char* s : {"÷2", "x3", "+4", "-1"}) {
        MeshData mesh = renderer.Font().Layout(s, {2, TextAlign::Center, true, 1});
        // Two characters at two triangles each. The division sign is two bytes in UTF-8, so a
        // layout that went byte by byte would not give 4.
        ASSERT_EQ(mesh.TriangleCount(), 4u) << s;
        DrawList list;
        list.Add(renderer.Meshes().Get(&mesh, renderer.Font().Version()), text, At({0, 0, 0}, Color::White()));
        EXPECT_GT(CountNear(Frame(list), Color::White(), 30), 100) << s;
        // The mesh dies at the end of this round and the next one may get the same address, so
        // nothing made from it is kept.
        renderer.Meshes().Clear();
    }
}

TEST_F(WindowDraw, WaterRipplesWithTheGameTimeAndTextCarriesADarkOutline) {
    DrawMaterial water;
    water.shader = ShaderKind::Water;
    DrawList list;
    list.Add(Mesh("plane"), water, At({0, 0, 0}, Color{0.3f, 0.6f, 1, 1}, {0.8f, 1, 0.8f}));
    auto picture = [&](float time) {
        Look look;
        look.time = time;
        renderer.SetLook(look);
        Image img = Frame(list);
        return img.rgba;
    };
    EXPECT_NE(picture(0), picture(0.7f)) << "a still pool reads as a mat on the floor";
    EXPECT_EQ(picture(0.7f), picture(0.7f));

    // White digits over the dark background: a ring of near-black pixels round the white ones
    // stands out only against something lighter, so draw them over a light card.
    DrawMaterial text;
    text.shader = ShaderKind::Text;
    text.queue = 3000;
    MeshData mesh = renderer.Font().Layout("88", {3, TextAlign::Center, true, 1});
    DrawList card;
    card.Add(Mesh("cube"), Unlit(), At({0, 0, 1}, Color{0.8f, 0.8f, 0.8f, 1}, {6, 4, 0.1f}));
    card.Add(renderer.Meshes().Get(&mesh, renderer.Font().Version()), text, At({0, 0, 0}, Color::White()));
    Image img = Frame(card);
    EXPECT_GT(CountNear(img, Color::White(), 30), 100);
    EXPECT_GT(CountNear(img, Color{0.2f, 0.2f, 0.2f, 1}, 20), 100) << "no outline round the text";
}
