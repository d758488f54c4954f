// The levels the game ships: every listed level is finished by the autopilot from a fresh start,
// and every level scene is exactly what its command file in levels/ builds.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

std::vector<std::string> ListedLevels() {
    return ReadJson(fc::test::SourcePath("content/settings/Level.json"))["levels"].get<std::vector<std::string>>();
}

std::vector<std::string> Events(const json& report) {
    std::vector<std::string> names;
    for (const auto& e : report["events"]) names.push_back(e["event"]);
    return names;
}

// One test per listed level, so that the levels are played side by side.
class ShippedLevel : public ::testing::TestWithParam<int> {};

std::string LevelName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

std::vector<int> ListedNumbers() {
    std::vector<int> numbers;
    for (size_t i = 1; i <= ListedLevels().size(); ++i) numbers.push_back(static_cast<int>(i));
    return numbers;
}

TEST(ShippedLevels, BothFinalesAreUsedAndEveryLevelHasItsCommandFile) {
    const auto levels = ListedLevels();
    ASSERT_GE(levels.size(), 12u);
    std::set<std::string> finales;
    for (const std::string& name : levels) {
        std::ifstream in(fc::test::SourcePath("levels/" + name + ".edit"));
        ASSERT_TRUE(in) << name << " has no command file in levels/";
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.find("templates/Weighing Scale.json") != std::string::npos) finales.insert("scale");
        if (text.find("templates/Juice Finale.json") != std::string::npos) finales.insert("juice");
    }
    EXPECT_EQ(finales, (std::set<std::string>{"juice", "scale"}));
}

TEST_P(ShippedLevel, TheAutopilotFinishesItFromAFreshStart) {
    const int number = GetParam();
    const std::string name = ListedLevels()[static_cast<size_t>(number - 1)];
    fc::test::GameRun run = fc::test::RunGame("--autopilot --level " + std::to_string(number) + " --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& a = run.report["autopilot"];
    EXPECT_EQ(a["scene"], name);
    EXPECT_EQ(a["level"], number);
    EXPECT_TRUE(a["completed"].get<bool>()) << a.dump();
    EXPECT_FALSE(a["failed"].get<bool>()) << a.dump();
    EXPECT_GE(a["crowd"].get<int>(), 5) << "a good player reaches the end with a crowd";
    EXPECT_EQ(Events(run.report), (std::vector<std::string>{"SceneLoaded", "Started", "Completed", "Ended"}));
    // Each level ends at one of the two finales, and says what it ended with.
    if (a["grade"].is_string())
        EXPECT_GT(a["weight"].get<double>(), 0);
    else
        EXPECT_TRUE(a["juiceColor"].is_array()) << a.dump();
    // Between about 20 and 50 seconds of running from the play button to the finish.
    double started = 0, completed = 0;
    for (const auto& e : run.report["events"]) {
        if (e["event"] == "Started") started = e["time"];
        if (e["event"] == "Completed") completed = e["time"];
    }
    EXPECT_GT(completed - started, 18) << "too short to be a level";
    EXPECT_LT(completed - started, 50) << "too long for a level of a casual runner";
}

TEST_P(ShippedLevel, ItsSceneIsWhatItsCommandFileBuilds) {
    namespace fs = std::filesystem;
    const std::string name = ListedLevels()[static_cast<size_t>(GetParam() - 1)];
    const fs::path file = fc::test::SourcePath("levels/" + name + ".edit");
    ASSERT_TRUE(fs::exists(file)) << "every listed level has its command file";
    fs::path content = fc::test::FreshFolder("fc-rebuilt");
    fs::copy(fc::test::SourcePath("content"), content, fs::copy_options::recursive);
    fs::remove(content / "scenes" / (name + ".json"));
    const std::string out = (content / "edit.txt").string();
    const std::string cmd = std::string("'") + FC_GAME_BINARY + "' --content '" + content.string() + "' --edit '" +
                            name + "' --new --script '" + file.string() + "' >'" + out + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(out).rdbuf();
    EXPECT_EQ(ReadJson(content / "scenes" / (name + ".json")),
              ReadJson(fc::test::SourcePath("content/scenes/" + name + ".json")))
        << "content/scenes/" << name << ".json is out of date: run scripts/build-levels.sh";
    fs::remove_all(content);
}

INSTANTIATE_TEST_SUITE_P(Listed, ShippedLevel, ::testing::ValuesIn(ListedNumbers()), LevelName);

// The same seed and level give the same run: the proof of a level is repeatable.
TEST(ShippedLevels, AnAutopilotRunIsTheSameEveryTime) {
    fc::test::GameRun a = fc::test::RunGame("--autopilot --level 5 --seed 3");
    fc::test::GameRun b = fc::test::RunGame("--autopilot --level 5 --seed 3");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    EXPECT_EQ(a.report["autopilot"], b.report["autopilot"]);
    EXPECT_EQ(a.report["events"], b.report["events"]);
}

// Without steering the red gates of "Watch the red" take the crowd's fruit; the autopilot, which
// takes the better gate of each pair and passes the lone red one by, ends with a larger crowd.
TEST(ShippedLevels, TheAutopilotPlaysBetterThanLettingTheCrowdRun) {
    std::string dir = fc::test::FreshFolder("fc-idle").string();
    std::ofstream(dir + "/play.json") << R"({"events": [{"at": 1.5, "click": "Core:Canvas/Buttons/Play Button"}],
        "probes": [{"at": 25, "object": "Level 4:Player/Group", "component": "GroupManager", "field": "allFruits"}]})";
    fc::test::GameRun idle = fc::test::RunGame("--level 4 --frames 1550 --input '" + dir + "/play.json'");
    fc::test::GameRun pilot = fc::test::RunGame("--autopilot --level 4");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(idle.exitCode, 0) << idle.output;
    ASSERT_EQ(pilot.exitCode, 0) << pilot.output;
    const size_t idleCrowd = idle.report["probes"][0]["value"].size();
    EXPECT_GT(pilot.report["autopilot"]["crowd"].get<size_t>(), 2 * idleCrowd);
}

// The curve: the first levels teach and forgive a crowd left to run straight on; most of the
// last six need steering, as their tools, holes and pools stand where the crowd runs.
TEST(ShippedLevels, LettingTheCrowdRunFinishesTheFirstLevelsButNotMostOfTheLast) {
    std::string dir = fc::test::FreshFolder("fc-curve").string();
    std::ofstream(dir + "/play.json") << R"({"events": [{"at": 1.5, "click": "Core:Canvas/Buttons/Play Button"}]})";
    auto ending = [&](int level) {
        fc::test::GameRun run =
            fc::test::RunGame("--level " + std::to_string(level) + " --frames 4000 --input '" + dir + "/play.json'");
        for (const auto& e : run.report["events"])
            if (e["event"] == "Completed" || e["event"] == "Failed") return e["event"].get<std::string>();
        return std::string("none");
    };
    for (int level = 1; level <= 2; ++level) EXPECT_EQ(ending(level), "Completed") << "Level " << level;
    const int levels = static_cast<int>(ListedLevels().size());
    int failed = 0;
    for (int level = levels - 5; level <= levels; ++level) failed += ending(level) == "Failed";
    EXPECT_GE(failed, 4) << "of the last six levels";
    std::filesystem::remove_all(dir);
}

}  // namespace
