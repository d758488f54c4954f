// The window paces the world by the real time, in the same fixed steps as the headless runner:
// a run recorded in the window and the same input recorded headless are the same run, and each
// plays back the same in the other, on whatever screen it was recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(FC_BINARY_DIR) / "app" / "fruitcrowd";

class WindowReplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame)) GTEST_SKIP() << "no game binary at " << kGame;
        const char* display = std::getenv("DISPLAY");
        if (display && *display)
            launcher = "";
        else if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0)
            launcher = "xvfb-run -a -s '-screen 0 1280x720x24' ";
        else
            GTEST_SKIP() << "no display and no xvfb-run";
        dir = fs::temp_directory_path() / ("fc_window_replay_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Runs the game (in the window unless `headless`) and returns what it said.
    std::string Run(bool headless, const std::string& args) {
        fs::path out = dir / "out.txt";
        std::string command = (headless ? "" : launcher) + "'" + kGame.string() + "' --mute --content '" +
                              FC_SOURCE_DIR + "/content' " + (headless ? "--headless " : "") + args + " >'" +
                              out.string() + "' 2>&1";
        int rc = std::system(command.c_str());
        std::ifstream in(out);
        std::string said((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(rc, 0) << command << "\n" << said;
        return said;
    }
    json Read(const std::string& name) {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    std::string launcher;
    fs::path dir;
};

}  // namespace

TEST_F(WindowReplay, AWindowRecordingAndAHeadlessOneOfTheSameInputAreTheSameRunAndPlayBackInEachOther) {
    const std::string input = std::string(" --input '") + FC_SOURCE_DIR + "/tests/fixtures/replay/play.json'";
    Run(false, "--frames 420 --prefs '" + (dir / "prefs").string() + "' --record-input '" +
                   (dir / "window.json").string() + "'" + input);
    Run(true, "--frames 420 --record-input '" + (dir / "headless.json").string() + "'" + input);
    json window = Read("window.json"), headless = Read("headless.json");
    ASSERT_EQ(window["recording"]["hashes"].size(), 7u);
    EXPECT_EQ(window["recording"]["hashes"], headless["recording"]["hashes"]);
    EXPECT_EQ(window["recording"]["gameEvents"], headless["recording"]["gameEvents"]);
    EXPECT_EQ(window["events"], headless["events"]);

    // The window's recording headless, and the headless one in the window, recorded again.
    std::string said = Run(true, "--input '" + (dir / "window.json").string() + "'");
    EXPECT_EQ(said.find("departs"), std::string::npos) << said;
    said = Run(false, "--input '" + (dir / "headless.json").string() + "' --record-input '" +
                          (dir / "again.json").string() + "'");
    EXPECT_EQ(said.find("departs"), std::string::npos) << said;
    EXPECT_EQ(Read("again.json")["recording"]["hashes"], headless["recording"]["hashes"]);

    // A run on a phone's screen, taller than the desktop, plays in a window of its shape.
    Run(true, "--frames 240 --width 1170 --height 2532 --record-input '" + (dir / "phone.json").string() + "'" + input);
    said = Run(false, "--input '" + (dir / "phone.json").string() + "' --record-input '" +
                          (dir / "phone-again.json").string() + "'");
    EXPECT_EQ(said.find("departs"), std::string::npos) << said;
    json phone = Read("phone.json");
    EXPECT_EQ(phone["recording"]["screen"], (json{1170, 2532}));
    EXPECT_EQ(Read("phone-again.json")["recording"]["hashes"], phone["recording"]["hashes"]);
}
