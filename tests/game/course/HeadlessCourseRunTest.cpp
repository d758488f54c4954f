// The first level played headless from the input scripts the README shows: one steers through the
// x2 gate and past the edge of a hammer and wins; the other steers the whole crowd into the hammer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "support/PlaceholderContent.h"
#include "support/RunGame.h"

namespace {

using nlohmann::json;

json Play(const char* script, int frames) {
    auto prefs = fc::test::FreshFolder("fc-prefs");
    auto run = fc::test::RunGame("--content '" + fc::test::PlaceholderContent() + "' --frames " +
                                 std::to_string(frames) + " --seed 1 --prefs '" + prefs.string() + "' --input '" +
                                 fc::test::SourcePath(std::string("tests/fixtures/course/") + script) + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (auto& e : run.report["log"]) EXPECT_NE(e["level"], "error") << e["text"];
    return run.report;
}

std::vector<std::string> Events(const json& r) {
    std::vector<std::string> out;
    for (auto& e : r["events"]) out.push_back(e["event"]);
    return out;
}

TEST(HeadlessCourseRun, ThroughTheDoublingGateAndPastTheHammerTheCrowdReachesTheFinishOnce) {
    json r = Play("double-and-hammer.json", 1500);
    const json& p = r["probes"];
    ASSERT_EQ(p.size(), 4u) << p.dump(1);
    EXPECT_EQ(p[0]["value"].size(), 2u);  // the loose apple joined
    EXPECT_EQ(p[1]["value"].size(), 4u);  // x2
    EXPECT_EQ(p[2]["value"].size(), 2u);  // the hammer's edge caught two
    EXPECT_EQ(p[3]["value"], true);       // the next button is offered
    EXPECT_EQ(Events(r), (std::vector<std::string>{"SceneLoaded", "Started", "Completed", "Ended"}));
}

TEST(HeadlessCourseRun, TheWholeCrowdUnderTheHammerFailsTheLevelOnceAndOffersRetry) {
    json r = Play("into-the-hammer.json", 500);
    const json& p = r["probes"];
    ASSERT_EQ(p.size(), 4u) << p.dump(1);
    // Probes come in time order: the crowd and the retry button before the hammer, then after.
    EXPECT_EQ(p[0]["value"].size(), 4u);
    EXPECT_EQ(p[1]["value"], false);
    EXPECT_EQ(p[2]["value"].size(), 0u);
    EXPECT_EQ(p[3]["value"], true);
    EXPECT_EQ(Events(r), (std::vector<std::string>{"SceneLoaded", "Started", "Failed", "Ended"}));
}

// Level 2: steered left onto the jump pad, the crowd flies over the knife and lands whole.
TEST(HeadlessCourseRun, TheJumpPadThrowsTheCrowdOverTheKnife) {
    json r = Play("jump-over-the-knife.json", 480);
    const json& p = r["probes"];
    ASSERT_EQ(p.size(), 4u) << p.dump(1);
    EXPECT_EQ(p[0]["value"].size(), 4u);             // the apple and three oranges from the first gate
    EXPECT_GT(p[1]["value"][1].get<double>(), 3.0);  // over the knife at 34
    EXPECT_GT(p[1]["value"][2].get<double>(), 30.0);
    EXPECT_NEAR(p[2]["value"][1].get<double>(), 0.0, 1e-3);  // landed
    EXPECT_GT(p[2]["value"][2].get<double>(), 36.0);
    EXPECT_EQ(p[3]["value"].size(), 4u);  // nobody lost
}

}  // namespace
