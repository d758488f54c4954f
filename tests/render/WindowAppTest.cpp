/*
 * Runs the whole window loop through RunWindowed, once with no display to open and once up to a
 * screenshot. For the first, NoDisplay hides the environment's display settings and the message on
 * stderr is checked. For the second, a Marker counts the frames and draws a gizmo, and CountColour
 * then looks for the background, the gizmo and the overlay text in the saved picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/scene/Gizmos.h"
#include "engine/scene/World.h"
#include "render/Image.h"
#include "render/Window.h"
#include "render/WindowApp.h"

using namespace fc;
using namespace fc::render;

namespace {

struct Marker : Component {
    FC_COMPONENT(Marker)
    void OnFrame() override { ++frames; }
    void OnEditorDraw(Gizmos& g) override {
        g.color = Color::Magenta();
        g.DrawWireCube({0, 0, 4}, {6, 6, 6});
    }
    int frames = 0;
};

std::string TempPng(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Each channel may be off by up to 39, which allows for blended edges: a wanted red of 48 accepts
// 9 to 87.
int CountColour(const Image& img, int r, int g, int b) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.Pixel(x, y);
            if (std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40) ++n;
        }
    return n;
}

}  // namespace

// Takes the display away for the life of the object.
struct NoDisplay {
    // The values are copied into strings before anything is unset, since the pointers from getenv
    // need not outlive a change to the environment.
    NoDisplay() {
        for (const char* name : kNames)
            if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
        for (const char* name : kNames) unsetenv(name);
    }
    // Puts back only the variables that had a value; the others stay unset.
    ~NoDisplay() {
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    }
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST(WindowApp, WithoutADisplayItSaysSoInOneLineNamingTheWayOutAndFails) {
    NoDisplay noDisplay;
    World world;
    testing::internal::CaptureStderr();
    int result = RunWindowed(world, {});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, kNoDisplay);
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    EXPECT_NE(said.find("xvfb-run"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said, NoDisplayMessage() + "\n");
}

TEST(WindowApp, ScreenshotOfFrameNIsWrittenWithTheOverlayAndGizmosAndTheWorldStepped) {
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display";
    World world;
    Marker* marker = world.CreateObject("marker")->AddComponent<Marker>();
    WindowOptions options;
    options.contentRoot = FC_SOURCE_DIR "/content";  // its font
    options.width = 480;
    options.height = 320;
    options.overlay = true;
    options.screenshotPath = TempPng("fc_window_app.png");
    // This also ends the run: nothing else here closes the window, and the marker must have
    // counted exactly 5 frames.
    options.screenshotFrame = 5;
    // Starts below any real count, so the check further down also fails if afterFrame is never
    // called.
    int calls = -1;
    options.afterFrame = [&](int64_t, double, int drawCalls) { calls = drawCalls; };
    ASSERT_EQ(RunWindowed(world, options), kWindowClosed);
    EXPECT_EQ(marker->frames, 5);
    EXPECT_GE(calls, 1);  // the gizmo lines
    Image shot;
    std::string error;
    ASSERT_TRUE(ReadPng(options.screenshotPath, shot, error)) << error;
    // At least, not exactly, because a high-density display can give more pixels than the window
    // size asked for.
    EXPECT_GE(shot.width, 480);
    EXPECT_GT(CountColour(shot, 48, 76, 120), shot.width * shot.height / 2);  // background without a camera
    EXPECT_GT(CountColour(shot, 255, 0, 255), 100);                           // gizmo box
    EXPECT_GT(CountColour(shot, 255, 255, 77), 20);                           // overlay text
    if (!std::getenv("FC_TEST_PNG_DIR")) std::filesystem::remove(options.screenshotPath);
}
