// A level built from an empty scene through the edit command line alone, saved, then played
// headless to its finish line.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <utility>

#include "support/RunGame.h"

namespace {

class AuthoringSession : public ::testing::Test {
protected:
    void SetUp() override {
        content = fc::test::FreshFolder("fc-authoring");
        std::filesystem::copy(fc::test::SourcePath("content"), content, std::filesystem::copy_options::recursive);
        std::filesystem::remove(content / "scenes/Level 1.json");
    }
    void TearDown() override { std::filesystem::remove_all(content); }
    int Run(const std::string& args, std::string& output) {
        auto out = content / "edit-output.txt";
        std::string cmd = std::string("'") + FC_GAME_BINARY + "' --content '" + content.string() + "' " + args + " >'" +
                          out.string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(out);
        output.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path content;
};

const nlohmann::json* Child(const nlohmann::json& o, const std::string& name) {
    if (!o.contains("children")) return nullptr;
    for (const auto& c : o["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

TEST_F(AuthoringSession, TheExampleScriptBuildsALevelThatPlaysToItsFinishLine) {
    std::string output;
    int code =
        Run("--edit 'Level 1' --new --script '" + fc::test::SourcePath("docs/examples/short-track.edit") + "'", output);
    ASSERT_EQ(code, 0) << output;
    // The listing shows the run-time state beside the saved fields: the heading the pad goes on from.
    EXPECT_NE(output.find("turnRadius=30 _currentPointDirection=\"Right\""), std::string::npos) << output;

    std::ifstream in(content / "scenes/Level 1.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    std::map<std::string, nlohmann::json> roots;
    for (const auto& o : scene["objects"]) roots[o["name"]] = o;
    ASSERT_TRUE(roots.count("Track") && roots.count("Course") && roots.count("Props") && roots.count("Player"));
    const nlohmann::json* section = Child(roots["Course"], "Ground 0 [Straight] [Forward]");
    ASSERT_NE(section, nullptr) << roots["Course"].dump();
    // Each slot holds its copy of the catalogue's element, first among its children.
    const std::pair<const char*, const char*> slots[] = {{"Object 2 [Fruit] [Apple]", "Fruit Collectible (Apple)"},
                                                         {"Object 3 [Gate] [Single]", "Gate Apple (Add)"},
                                                         {"Object 4 [Fruit] [Orange]", "Fruit Collectible (Orange)"},
                                                         {"Object 5 [Ramp] [Right]", "Ramp Section"}};
    for (const auto& [slot, element] : slots) {
        const nlohmann::json* s = Child(*section, slot);
        ASSERT_NE(s, nullptr) << slot;
        ASSERT_TRUE(s->contains("children")) << slot << " is empty";
        EXPECT_EQ((*s)["children"][0]["name"], element) << slot;
    }
    const nlohmann::json* finish = Child(roots["Props"], "Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_NEAR((*finish)["position"][0].get<double>(), 100, 1e-3) << "the placer stood it at the end of the track";
    EXPECT_NEAR((*finish)["position"][2].get<double>(), 100, 1e-3);

    // PLAY, then steer onto the ramp past its hole (the README's example input).
    fc::test::GameRun run = fc::test::RunGame("--content '" + content.string() + "' --frames 1800 --input '" +
                                              fc::test::SourcePath("docs/examples/short-track-play.json") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> events;
    for (const auto& e : run.report["events"]) events.push_back(e["event"]);
    EXPECT_EQ(events, (std::vector<std::string>{"SceneLoaded", "Started", "Completed", "Ended"})) << run.report.dump();
    // Past the section: the apple pickup, the gate's apples and the orange pickup joined the crowd,
    // and none fell through the ramp's hole.
    ASSERT_EQ(run.report["probes"].size(), 1u) << run.report.dump();
    std::map<std::string, int> kinds;
    for (const auto& f : run.report["probes"][0]["value"])
        kinds[f.get<std::string>().substr(0, f.get<std::string>().find('('))]++;
    EXPECT_EQ(kinds["Apple"], 4) << run.report["probes"][0].dump();
    EXPECT_EQ(kinds["Orange"], 1) << run.report["probes"][0].dump();
}

// A pad command or a value the tools refuse stops the session where it stands, names the
// object, the component and the command or field, and leaves no scene behind.
TEST_F(AuthoringSession, RefusedToolStepsNameTheirPlaceAndSaveNothing) {
    const std::string track = "--create Track --add Track:SplineTrackHandler --command Track:CreateInitialPoint ";
    struct Case {
        std::string steps;
        std::string says;
    };
    const Case cases[] = {
        {track + "--command Track:Turn1", "Track:SplineTrackCreator.Turn1: Invalid turn direction"},
        {track + "--command Track:MoveUp --command Track:Turn4",
         "Track:SplineTrackCreator.Turn4: Invalid turn direction"},
        {track + "--set Track:SplineTrackCreator.turnPoints=-1",
         "set Track:SplineTrackCreator.turnPoints=-1): [Fruit Crowd][SplineTrackCreator] turnPoints must be at least "
         "0"},
        {track + "--set Track:SplineTrackCreator.turnPoints=1.5", "Track:SplineTrackCreator: /turnPoints"},
        {"--create Course --command Course:AddUnits", "no component on 'Course' has the command 'AddUnits'"},
        {"--create Slot --add Slot:GroundObjectUnit --set 'Slot:GroundObjectUnit.slotType=\"Bridge\"'",
         "Slot:GroundObjectUnit: /slotType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        std::string output;
        EXPECT_EQ(Run("--edit Scratch --new " + c.steps + " --save", output), 1) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_NE(output.find("nothing was saved"), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(content / "scenes/Scratch.json"));
    }
}

}  // namespace
