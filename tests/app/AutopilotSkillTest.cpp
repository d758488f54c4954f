// The autopilot as a weaker player, for the funnel's simulated players: a lower skill ends the
// hardest level with less fruit (or not at all), the same seed replays the same run, and a skill
// outside 0 to 1 is refused.
#include <gtest/gtest.h>

#include "support/RunGame.h"

namespace {

int Crowd(const fc::test::GameRun& run) {
    const auto& a = run.report["autopilot"];
    return a["completed"].get<bool>() ? a["crowd"].get<int>() : 0;
}

TEST(AutopilotSkill, AWeakerPlayerEndsTheHardestLevelWithLessAndReplaysTheSame) {
    auto best = fc::test::RunGame("--autopilot --level 12 --seed 1");
    ASSERT_EQ(best.exitCode, 0) << best.output;
    int weak = 0;
    for (int seed : {1, 2}) {
        auto run = fc::test::RunGame("--autopilot-skill 0 --level 12 --seed " + std::to_string(seed));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        weak += Crowd(run);
    }
    EXPECT_LT(weak, 2 * Crowd(best));

    auto once = fc::test::RunGame("--autopilot-skill 0.4 --level 7 --seed 5");
    auto again = fc::test::RunGame("--autopilot-skill 0.4 --level 7 --seed 5");
    EXPECT_EQ(once.report["autopilot"], again.report["autopilot"]);
    EXPECT_EQ(once.report["events"], again.report["events"]);
}

TEST(AutopilotSkill, ASkillOutsideZeroToOneIsRefused) {
    for (const char* bad : {"2", "-0.5", "much"}) {
        auto run = fc::test::RunGame(std::string("--autopilot-skill ") + bad);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.output.find("--autopilot-skill needs a number from 0 to 1"), std::string::npos) << run.output;
    }
}

}  // namespace
