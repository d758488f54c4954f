// The game heard from outside: the report lists the sounds of a played level in order, the
// sound button's choice holds across a restart, and --record-audio keeps a level's first ten
// seconds as a WAV file (kept in the build folder as an artifact).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/support/PlaceholderContent.h"
#include "tests/support/RunGame.h"

using fc::test::RunGame;

namespace {

std::string WriteScript(const std::filesystem::path& dir, const std::string& text) {
    auto path = dir / "input.json";
    std::ofstream(path) << text;
    return path.string();
}

std::vector<std::string> SoundNames(const nlohmann::json& report) {
    std::vector<std::string> out;
    for (const auto& s : report["sounds"]) out.push_back(s["sound"]);
    return out;
}

}  // namespace

TEST(SoundRun, TheReportListsTheSoundsInOrderAndARecordingKeepsThem) {
    auto dir = fc::test::FreshFolder("fc-sound");
    std::string script = WriteScript(dir, R"({"events": [{"at": 1.5, "click": "Core:Canvas/Buttons/Play Button"}]})");
    auto wav = std::filesystem::path(FC_BINARY_DIR) / "artifacts" / "first-ten-seconds.wav";
    std::filesystem::create_directories(wav.parent_path());
    auto run = RunGame("--frames 600 --prefs '" + (dir / "prefs").string() + "' --input '" + script +
                       "' --record-audio '" + wav.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto names = SoundNames(run.report);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "music_kitchen");  // the environment's music starts with the level
    EXPECT_EQ(names[1], "click");          // then the play button
    EXPECT_NEAR(run.report["sounds"][1]["time"].get<double>(), 1.5, 0.05);

    // Ten seconds of 16-bit mono at 44.1 kHz, and not silent.
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_NEAR(static_cast<double>(bytes.size()), 44 + 10.0 * 44100 * 2, 44100 * 2 * 0.05);
    int loud = 0;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        int v = static_cast<int16_t>(static_cast<unsigned char>(bytes[i]) | bytes[i + 1] << 8);
        if (v > 3000 || v < -3000) ++loud;
    }
    EXPECT_GT(loud, 1000);
    std::filesystem::remove_all(dir);
}

TEST(SoundRun, TheSoundButtonMutesAndTheChoiceHoldsAfterARestart) {
    auto dir = fc::test::FreshFolder("fc-sound");
    std::string prefs = (dir / "prefs").string();
    std::string script = WriteScript(dir, R"({
        "events": [{"at": 1.5, "click": "Core:Canvas/Sound Button"}],
        "probes": [{"at": 2.0, "object": "Core:Sound", "component": "SoundSettings", "field": "_muted"},
                   {"at": 2.0, "object": "Core:Canvas/Sound Button", "component": "UiText", "field": "text"}]})");
    auto first = RunGame("--frames 150 --prefs '" + prefs + "' --input '" + script + "'");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.report["probes"][0]["value"], true);
    EXPECT_EQ(first.report["prefs"]["audioMuted"], 1);

    std::string probeOnly = WriteScript(dir, R"({"probes": [
        {"at": 1.5, "object": "Core:Sound", "component": "SoundSettings", "field": "_muted"}]})");
    auto second = RunGame("--frames 120 --prefs '" + prefs + "' --input '" + probeOnly + "'");
    EXPECT_EQ(second.report["probes"][0]["value"], true);
    std::filesystem::remove_all(dir);
}

TEST(SoundRun, TheCourseIsHeardInTheOrderItIsPlayedAndAHammerThumpsOncePerSlam) {
    auto dir = fc::test::FreshFolder("fc-sound");
    auto run = RunGame("--content '" + fc::test::PlaceholderContent() + "' --frames 1500 --seed 1 --prefs '" +
                       (dir / "prefs").string() + "' --input '" +
                       fc::test::SourcePath("tests/fixtures/course/double-and-hammer.json") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> course;
    std::vector<int> thumps;
    for (const auto& s : run.report["sounds"]) {
        std::string name = s["sound"];
        if (name == "thump")
            thumps.push_back(s["frame"]);
        else if (name != "swish")
            course.push_back(name);
    }
    // The loose apple, the x2 gate, the hammer's hit on the crowd's edge, ... and the finish line.
    std::vector<std::string> start(course.begin(), course.begin() + std::min<size_t>(course.size(), 6));
    EXPECT_EQ(start, (std::vector<std::string>{"music_kitchen", "click", "pickup", "gate_pass", "splat", "pickup"}));
    EXPECT_NE(std::find(course.begin(), course.end(), "finish"), course.end());
    // A slam ends in bounces; they make one thump, not a rattle.
    ASSERT_FALSE(thumps.empty());
    for (size_t i = 1; i < thumps.size(); ++i) EXPECT_GE(thumps[i] - thumps[i - 1], 6) << "frame " << thumps[i];
    std::filesystem::remove_all(dir);
}
