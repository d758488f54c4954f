// The game binary in a window under a virtual display, as CI sees it: the start screen, then the
// play button clicked by an input script and a few seconds of play, each caught in a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "render/Image.h"

using namespace fc::render;
namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(FC_BINARY_DIR) / "app" / "fruitcrowd";

// Under the current display if there is one, else under xvfb-run; empty when neither is there.
std::string Launcher() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return "";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return "none";
    return "xvfb-run -a -s '-screen 0 1280x720x24' ";
}

// The share of the picture held by its most common colour (a blank frame is 1).
double LargestColourShare(const Image& img) {
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        ++counts[(img.rgba[i] >> 3) << 10 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3)];
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    return img.rgba.empty() ? 1.0 : most / (img.rgba.size() / 4.0);
}

// Until the scenes carry a camera there is nothing to see, and nothing for this test to check.
bool ContentHasACamera() {
    for (const auto& entry : fs::directory_iterator(fs::path(FC_SOURCE_DIR) / "content" / "scenes")) {
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"Camera\"") != std::string::npos) return true;
    }
    return false;
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame)) GTEST_SKIP() << "no game binary at " << kGame;
        if (!ContentHasACamera()) GTEST_SKIP() << "the content's scenes have no camera yet";
        launcher = Launcher();
        if (launcher == "none") GTEST_SKIP() << "no display and no xvfb-run";
        dir = fs::temp_directory_path() / ("fc_window_play_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Runs the game for `frames` frames and reads the screenshot of the last one.
    Image Play(const std::string& name, int frames, const std::string& script, const std::string& extra = "") {
        fs::path shot = dir / (name + ".png"), log = dir / (name + ".log");
        std::string command = launcher + "'" + kGame.string() + "' --prefs '" + (dir / "prefs").string() +
                              "' --screenshot '" + shot.string() + "' --frames " + std::to_string(frames) + extra;
        if (!script.empty()) {
            fs::path file = dir / (name + ".json");
            std::ofstream(file) << script;
            command += " --input '" + file.string() + "'";
        }
        int rc = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
        EXPECT_EQ(rc, 0) << command << "\n" << std::ifstream(log).rdbuf();
        Image img;
        std::string error;
        EXPECT_TRUE(ReadPng(shot.string(), img, error)) << error;
        return img;
    }
    std::string launcher;
    fs::path dir;
};

int CountNear(const Image& img, int r, int g, int b, int tolerance) {
    int n = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        n += std::abs(img.rgba[i] - r) <= tolerance && std::abs(img.rgba[i + 1] - g) <= tolerance &&
             std::abs(img.rgba[i + 2] - b) <= tolerance;
    return n;
}

// The ground strip's top in the sun (materials/Ground.json: cream with orange chevrons, lit from
// above) and the play button's face (its UiImage colour, drawn unlit).
int TrackPixels(const Image& img) { return CountNear(img, 245, 205, 140, 40); }
int PlayButtonPixels(const Image& img) { return CountNear(img, 51, 191, 76, 6); }

}  // namespace

TEST_F(WindowPlay, TheStartScreenShowsTheTrackAndThePlayButtonAndAClickStartsTheRun) {
    // Three seconds: the scenes load and the play button has popped out.
    Image start = Play("start", 180, "");
    // The script's click on the play button, then five seconds of running.
    Image running = Play("running", 480, R"({"events": [{"at": 3.0, "click": "Core:Canvas/Buttons/Play Button"}]})");
    ASSERT_FALSE(start.Empty());
    ASSERT_FALSE(running.Empty());
    EXPECT_EQ(start.width, 1280);
    EXPECT_EQ(start.height, 720);
    const int pixels = start.width * start.height;
    EXPECT_LT(LargestColourShare(start), 0.98) << "the start screen is blank";
    EXPECT_LT(LargestColourShare(running), 0.98) << "the running level is blank";
    EXPECT_GT(TrackPixels(start), pixels / 20);
    EXPECT_GT(TrackPixels(running), pixels / 20);
    EXPECT_GT(PlayButtonPixels(start), 320 * 110 / 2) << "the play button is not shown";
    EXPECT_LT(PlayButtonPixels(running), 50) << "the play button is still shown after its click";
    EXPECT_TRUE(start.rgba != running.rgba) << "the level did not move";
}

TEST_F(WindowPlay, OverlayStartsTheWindowWithTheDebugOverlayShown) {
    Image plain = Play("plain", 180, "");
    Image overlay = Play("overlay", 180, "", " --overlay");
    ASSERT_FALSE(plain.Empty());
    ASSERT_FALSE(overlay.Empty());
    // The overlay's figures are drawn in (255, 255, 77); nothing else on the start screen is.
    EXPECT_LT(CountNear(plain, 255, 255, 77, 8), 20);
    EXPECT_GT(CountNear(overlay, 255, 255, 77, 8), 100) << "no frame figures in the corner";
    EXPECT_TRUE(plain.rgba != overlay.rgba);
}

// The level designers' drawings in the overlay: the example level seen from above shows the red
// markers the object placer stands on every point of the turn, and none without the overlay.
TEST_F(WindowPlay, TheOverlayShowsTheTurnMarkersOfABuiltLevel) {
    fs::path content = dir / "content";
    fs::copy(fs::path(FC_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    fs::remove(content / "scenes" / "Level 1.json");
    const fs::path examples = fs::path(FC_SOURCE_DIR) / "docs" / "examples";
    std::string edit = "'" + kGame.string() + "' --content '" + content.string() + "' --edit 'Level 1' ";
    ASSERT_EQ(std::system(
                  (edit + "--new --script '" + (examples / "short-track.edit").string() + "' >/dev/null 2>&1").c_str()),
              0);
    ASSERT_EQ(
        std::system((edit + "--script '" + (examples / "overview-camera.edit").string() + "' >/dev/null 2>&1").c_str()),
        0);
    std::string at = " --content '" + content.string() + "'";
    Image plain = Play("level", 100, "", at);
    Image drawn = Play("level-overlay", 100, "", at + " --overlay");
    ASSERT_FALSE(plain.Empty());
    ASSERT_FALSE(drawn.Empty());
    int markers = CountNear(drawn, 255, 0, 0, 40) - CountNear(plain, 255, 0, 0, 40);
    EXPECT_GT(markers, 150) << "ten red lines over the turn";
    EXPECT_GT(TrackPixels(plain), plain.width * plain.height / 100) << "the track is in view";
}

namespace {

// A level from straight above: the whole track small in the picture, no interface over it.
TEST_F(WindowPlay, TheOverviewShowsAWholeLevelFromAboveWithoutTheInterface) {
    fs::path shot = dir / "overview.png", log = dir / "overview.log";
    std::string command = launcher + "'" + kGame.string() + "' --prefs '" + (dir / "prefs").string() +
                          "' --mute --level 7 --width 300 --height 300 --overview '" + shot.string() + "'";
    int rc = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
    ASSERT_EQ(rc, 0) << command << "\n" << std::ifstream(log).rdbuf();
    Image img;
    std::string error;
    ASSERT_TRUE(ReadPng(shot.string(), img, error)) << error;
    EXPECT_EQ(img.width, 300);
    EXPECT_EQ(img.height, 300);
    // The button is thousands of pixels; a leaf of the scenery may share the odd one.
    EXPECT_LT(PlayButtonPixels(img), 50) << "the interface is left out";
    const double track = TrackPixels(img) / (300.0 * 300.0);
    EXPECT_GT(track, 0.02) << "the track is in the picture";
    EXPECT_LT(track, 0.3) << "seen from high enough to hold all of it";
    EXPECT_LT(LargestColourShare(img), 0.9);
}

}  // namespace
