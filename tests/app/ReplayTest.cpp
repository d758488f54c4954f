// Recorded runs played back headless: the same events at the same frames and the same state
// every second, and a recording that cannot be played the same says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RunGame.h"
#include "support/TempContent.h"

using fc::test::RunGame;
using fc::test::SourcePath;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override { dir = fc::test::FreshFolder("fc-replay"); }
    void TearDown() override { fs::remove_all(dir); }
    // Records a run of the game's content with `input` into `name` and returns its report.
    json Record(const std::string& name, const std::string& extra = "") {
        auto run = RunGame("--content '" + SourcePath("content") + "' --frames 600 --input '" +
                           SourcePath("tests/fixtures/replay/play.json") + "' --record-input '" +
                           (dir / name).string() + "'" + extra);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.report;
    }
    fs::path dir;
};

TEST_F(Replay, ARecordedRunPlaysBackWithTheSameEventsAtTheSameFramesAndTheSameState) {
    json original = Record("run.json");
    json recording = ReadJson(dir / "run.json");
    // An input script as any other, with the run's own part beside its events.
    ASSERT_TRUE(recording["events"].is_array());
    const json& r = recording["recording"];
    EXPECT_EQ(r["seed"], 1);
    EXPECT_EQ(r["frames"], 600);
    EXPECT_FALSE(r["version"].get<std::string>().empty());
    EXPECT_EQ(r["content"]["fingerprint"].get<std::string>().size(), 16u);
    ASSERT_EQ(r["hashes"].size(), 10u) << "one a second";
    EXPECT_EQ(r["hashes"][2]["frame"], 180);
    bool clicked = false, dragged = false, paused = false;
    for (const json& e : recording["events"]) {
        clicked |= e.value("click", "") == "Core:Canvas/Buttons/Play Button";
        dragged |= e.value("pointer", "") == "move";
        paused |= e.contains("timeScale");
    }
    EXPECT_TRUE(clicked && dragged && paused) << recording["events"].dump();

    // Played back with nothing but the recording: its length, seed and start are its own.
    auto replay = RunGame("--content '" + SourcePath("content") + "' --input '" + (dir / "run.json").string() +
                          "' --record-input '" + (dir / "again.json").string() + "'");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(replay.report["replay"], (json{{"compared", 10}, {"same", true}})) << replay.output;
    EXPECT_EQ(replay.report["frames"], 600);
    EXPECT_EQ(replay.report["events"], original["events"]);
    EXPECT_EQ(replay.report["events"][1]["event"], "Started");
    // Recorded again from the replay, the run is the same run.
    json again = ReadJson(dir / "again.json");
    EXPECT_EQ(again["recording"]["hashes"], r["hashes"]);
    EXPECT_EQ(again["events"], recording["events"]);
}

TEST_F(Replay, AReplayStartsFromTheRecordedSavedPreferencesAndLevelNotThePlayersOwn) {
    auto prefs = fc::test::FreshFolder("fc-replay-prefs");
    std::ofstream(prefs / "prefs.json") << R"({"lvl": 3, "steerHintDone": 1})";
    struct Case {
        const char* what;
        std::string args;
        json prefsAtStart;
    };
    const Case cases[] = {
        {"a player's saved progress", " --prefs '" + prefs.string() + "'", {{"lvl", 3}, {"steerHintDone", 1}}},
        {"a level asked for", " --level 2", json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json original = Record("start.json", c.args);
        EXPECT_EQ(ReadJson(dir / "start.json")["recording"]["prefs"], c.prefsAtStart);
        auto replay =
            RunGame("--content '" + SourcePath("content") + "' --input '" + (dir / "start.json").string() + "'");
        ASSERT_EQ(replay.exitCode, 0) << replay.output;
        EXPECT_EQ(replay.report["replay"]["same"], true) << replay.output;
        EXPECT_EQ(replay.report["scenes"], original["scenes"]);
        EXPECT_EQ(replay.report["prefs"], original["prefs"]);
        EXPECT_EQ(replay.report["prefsTemporary"], true);
    }
    fs::remove_all(prefs);
}

TEST_F(Replay, ARecordingOfAnotherVersionOrOnOtherContentSaysSoAndNamesTheFirstDifference) {
    Record("run.json");
    json recording = ReadJson(dir / "run.json");
    recording["recording"]["version"] = "0.0-old";
    std::ofstream(dir / "old.json") << recording.dump();
    // The same content, with the crowd allowed less far to the side: the steering shows it.
    fc::test::TempContent content;
    fs::copy(SourcePath("content"), content.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string player = content.Read("settings/Player.json");
    player.replace(player.find("\"maxClamp\": 3.2"), 15, "\"maxClamp\": 2.5");
    content.Write("settings/Player.json", player);

    struct Case {
        const char* what;
        std::string content, file;
        std::string says;
        bool same;
    };
    const Case cases[] = {
        {"another version", SourcePath("content"), "old.json", "This recording was made by version 0.0-old (this is ",
         true},
        {"other content", content.path.string(), "run.json",
         "This recording was made on other content (settings/Player.json changed)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto replay = RunGame("--content '" + c.content + "' --input '" + (dir / c.file).string() + "'");
        ASSERT_EQ(replay.exitCode, 0) << replay.output;
        EXPECT_NE(replay.output.find(c.says), std::string::npos) << replay.output;
        EXPECT_EQ(replay.report["replay"]["same"], c.same) << replay.report["replay"];
        if (c.same) continue;
        // The steering reaches the clamp after the first second: the second and the object named.
        const json& first = replay.report["replay"]["firstDifference"];
        EXPECT_EQ(first["second"], 2) << first;
        EXPECT_EQ(first["object"], "Level 1:Player/Group/Bounds") << first;
        EXPECT_NE(replay.output.find("The replay departs from its recording at second 2 (frame 120): the first object "
                                     "whose state differs is 'Level 1:Player/Group/Bounds'"),
                  std::string::npos)
            << replay.output;
    }
}

TEST_F(Replay, ABrokenRecordingIsAClearErrorAndAnUnwritableOneFailsTheRun) {
    const std::string start = R"("seed": 1, "dt": 0.0166, "screen": [1280, 720])";
    struct Case {
        std::string recording, says;
    };
    const Case cases[] = {
        {R"({"seed": 1, "dt": 5, "screen": [1280, 720]})", "/recording/dt: expected a frame time"},
        {R"({"seed": -1, "dt": 0.0166, "screen": [1280, 720]})", "/recording/seed: expected a whole number"},
        {R"({"seed": 1, "dt": 0.0166, "screen": [0, 720]})", "/recording/screen: expected [width, height]"},
        {"{" + start + R"(, "hashes": [{"second": "one", "frame": 60, "hash": "ab"}]})",
         "/recording/hashes/0: expected"},
        {"{" + start + R"(, "version": 2})", "/recording/version: expected"},
        {"{" + start + R"(, "content": {"files": []}})", "/recording/content: expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recording);
        std::ofstream(dir / "bad.json") << R"({"events": [], "recording": )" << c.recording << "}";
        auto bad = RunGame("--content '" + SourcePath("content") + "' --input '" + (dir / "bad.json").string() + "'");
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_NE(bad.output.find("bad.json: " + c.says), std::string::npos) << bad.output;
    }
    auto unwritable = RunGame("--content '" + SourcePath("content") + "' --frames 5 --record-input /dev/null/run.json");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.output.find("/dev/null/run.json cannot be written"), std::string::npos) << unwritable.output;
}

}  // namespace

TEST(HeadlessTaps, ATapOnAButtonClicksItHeadlessAsInTheWindowSoARecordedTapReplays) {
    auto dir = fc::test::FreshFolder("fc-tap");
    std::ofstream(dir / "tap.json") << R"({"events": [{"at": 2.5, "pointer": "down", "x": 640, "y": 140, "id": 1},
                                                      {"at": 2.6, "pointer": "up", "x": 640, "y": 140, "id": 1}]})";
    auto run =
        RunGame("--content '" + SourcePath("content") + "' --frames 200 --input '" + (dir / "tap.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.report["events"].size(), 2u) << run.report["events"];
    EXPECT_EQ(run.report["events"][1]["event"], "Started");
    EXPECT_EQ(run.report["events"][1]["frame"], 157) << "the frame the finger is lifted over the button";
    fs::remove_all(dir);
}
