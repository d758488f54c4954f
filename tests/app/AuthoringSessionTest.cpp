// A level built from an empty scene through the edit command line alone, saved, then played
// headless to its finish line.
#include <gtest/gtest.h>

#include <fstream>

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
        std::string cmd = std::string("'") + FC_GAME_BINARY + "' --content '" + content.string() + "' " + args +
                          " >'" + out.string() + "' 2>&1";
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
    int code = Run("--edit 'Level 1' --new --script '" + fc::test::SourcePath("docs/examples/short-track.edit") + "'",
                   output);
    ASSERT_EQ(code, 0) << output;

    std::ifstream in(content / "scenes/Level 1.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    std::map<std::string, nlohmann::json> roots;
    for (const auto& o : scene["objects"]) roots[o["name"]] = o;
    ASSERT_TRUE(roots.count("Track") && roots.count("Course") && roots.count("Props") && roots.count("Player"));
    const nlohmann::json* section = Child(roots["Course"], "Ground 0 [Straight] [Forward]");
    ASSERT_NE(section, nullptr) << roots["Course"].dump();
    for (const char* slot : {"Object 2 [Fruit] [Apple]", "Object 3 [Gate] [Single]", "Object 4 [Fruit] [Orange]",
                             "Object 5 [Ramp] [Right]"})
        EXPECT_NE(Child(*section, slot), nullptr) << slot;
    const nlohmann::json* finish = Child(roots["Props"], "Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_NEAR((*finish)["position"][0].get<double>(), 100, 1e-3) << "the placer stood it at the end of the track";
    EXPECT_NEAR((*finish)["position"][2].get<double>(), 100, 1e-3);

    auto input = content / "play.json";
    std::ofstream(input) << R"({"events": [{"at": 1.5, "click": "Core:Canvas/Buttons/Play Button"}]})";
    fc::test::GameRun run =
        fc::test::RunGame("--content '" + content.string() + "' --frames 1800 --input '" + input.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> events;
    for (const auto& e : run.report["events"]) events.push_back(e["event"]);
    EXPECT_EQ(events, (std::vector<std::string>{"SceneLoaded", "Started", "Completed", "Ended"})) << run.report.dump();
}

}  // namespace
