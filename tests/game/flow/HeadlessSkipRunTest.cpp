// The game's content run headless from an empty preferences folder with the skip chord held.
#include <gtest/gtest.h>

#include <fstream>

#include "support/RunGame.h"

namespace {

using nlohmann::json;

std::vector<int> FramesOf(const json& report, const std::string& text) {
    std::vector<int> frames;
    for (auto& e : report["log"])
        if (e["text"].get<std::string>().find(text) != std::string::npos) frames.push_back(e["frame"].get<int>());
    return frames;
}

const json* ProbeAt(const json& report, double at) {
    for (auto& p : report["probes"])
        if (std::abs(p["at"].get<double>() - at) < 1e-6) return &p;
    return nullptr;
}

TEST(HeadlessSkipRun, HoldingShiftAndQAdvancesOncePerSwapAndSavesTheLevelReached) {
    auto prefs = fc::test::FreshFolder("fc-prefs");
    auto work = fc::test::FreshFolder("fc-skip");
    json script = {
        {"events",
         {{{"at", 0.0}, {"key", "LeftShift"}, {"held", true}},
          {{"at", 0.0}, {"key", "Q"}, {"held", true}},
          {{"at", 4.0}, {"key", "LeftShift"}, {"held", false}},
          {{"at", 4.0}, {"key", "Q"}, {"held", false}}}},
        {"probes",
         {{{"at", 0.9}, {"object", "Core:Level Manager"}, {"field", "position"}},
          {{"at", 1.1}, {"object", "Core:Level Manager"}, {"field", "position"}}}},
    };
    std::ofstream(work / "input.json") << script.dump(2);

    auto run = fc::test::RunGame("--content '" + fc::test::SourcePath("content") + "' --frames 300 --prefs '" +
                                 prefs.string() + "' --input '" + (work / "input.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& r = run.report;

    // Core arrives one second after start, in place of the loader.
    const json* before = ProbeAt(r, 0.9);
    const json* after = ProbeAt(r, 1.1);
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(before->contains("problem")) << "Core was loaded before the loader's second was up";
    EXPECT_FALSE(after->contains("problem")) << after->dump();
    std::vector<int> managers = FramesOf(r, "Added Analytics Event Handlers");
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_NEAR(managers[0], 61, 2);

    // Every swap is announced a quarter second later, and each announcement allows one advance.
    std::vector<int> announced = FramesOf(r, "[EventManager] <color=#FF00FF>SceneLoaded</color>");
    ASSERT_GE(announced.size(), 5u);
    EXPECT_NEAR(announced[0] - managers[0], 15, 2);
    for (size_t i = 1; i < announced.size(); ++i) EXPECT_GE(announced[i] - announced[i - 1], 15);

    // The chord was let go after the last swap was announced: one advance per swap but the last.
    const int advances = static_cast<int>(announced.size()) - 1;
    ASSERT_TRUE(r["prefs"].contains("lvl")) << r["prefs"].dump();
    json saved = r["prefs"]["lvl"];
    if (saved.is_object() && saved.contains("value")) saved = saved["value"];
    EXPECT_EQ(saved, 1 + advances);

    // Both lists of the level settings cycle, each on its own length.
    std::ifstream in(fc::test::SourcePath("content/settings/Level.json"));
    const json lists = json::parse(in);
    const size_t reached = static_cast<size_t>(advances);
    json expectedScenes = {"Core", lists["levels"][reached % lists["levels"].size()],
                           lists["environments"][reached % lists["environments"].size()]};
    json scenes = r["scenes"];
    std::sort(scenes.begin(), scenes.end());
    std::sort(expectedScenes.begin(), expectedScenes.end());
    EXPECT_EQ(scenes, expectedScenes);
    for (auto& e : r["log"]) EXPECT_EQ(e["level"], "info") << e["text"];

    std::filesystem::remove_all(prefs);
    std::filesystem::remove_all(work);
}

// Levels built ahead in the frames' spare time make a swap cheaper and nothing else: a run
// that builds nothing ahead and one that builds everything as soon as it can play the same.
TEST(HeadlessSkipRun, BuildingLevelsAheadChangesNothingInTheRun) {
    auto work = fc::test::FreshFolder("fc-ahead");
    json script = {
        {"events",
         {{{"at", 0.0}, {"key", "LeftShift"}, {"held", true}},
          {{"at", 0.0}, {"key", "Q"}, {"held", true}},
          {{"at", 3.0}, {"key", "Q"}, {"held", false}},
          {{"at", 3.4}, {"click", "Core:Canvas/Buttons/Play Button"}},
          {{"at", 4.0}, {"axis", "Horizontal"}, {"value", 0.6}},
          {{"at", 6.0}, {"axis", "Horizontal"}, {"value", -0.8}},
          {{"at", 7.0}, {"key", "Q"}, {"held", true}}}},
        {"probes",
         {{{"at", 6.5}, {"object", "Player/Group"}, {"field", "position"}},
          {{"at", 9.0}, {"object", "Core:Level Manager"}, {"component", "LevelManager"}, {"field", "_level"}}}},
    };
    std::ofstream(work / "input.json") << script.dump(2);
    const std::string recorded = (work / "recorded.json").string();
    auto play = [&](const std::string& prepareMs, const std::string& input, const std::string& more = "") {
        return fc::test::RunGame("--content '" + fc::test::SourcePath("content") + "' --frames 600 --prepare-ms " +
                                 prepareMs + " --input '" + input + "'" + more);
    };
    auto none = play("0", (work / "input.json").string(), " --record-input '" + recorded + "'");
    auto all = play("200", (work / "input.json").string());
    ASSERT_EQ(none.exitCode, 0) << none.output;
    ASSERT_EQ(all.exitCode, 0) << all.output;
    EXPECT_GE(none.report["probes"][1]["value"].get<int>(), 10) << none.report["probes"].dump();
    EXPECT_EQ(none.report.dump(1), all.report.dump(1));
    // The whole state, every second: the run made with nothing built ahead replays the same
    // with everything built ahead.
    auto replay = play("200", recorded);
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(replay.report["replay"]["same"], true) << replay.report["replay"].dump();
    EXPECT_GE(replay.report["replay"]["compared"].get<int>(), 9);
}

}  // namespace
