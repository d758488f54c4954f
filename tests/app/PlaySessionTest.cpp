// The shipped game played as people play it: steered off the good line, buttons pressed early, the
// skip chord mid-run. Every run ends in completed or failed, and every next level starts clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

using nlohmann::json;

const char* const kPlay = "Core:Canvas/Buttons/Play Button";

json Click(double at, const char* button) { return {{"at", at}, {"click", button}}; }
json Axis(double at, double value) { return {{"at", at}, {"axis", "Horizontal"}, {"value", value}}; }
json Key(double at, const char* key, bool held) { return {{"at", at}, {"key", key}, {"held", held}}; }
json Probe(double at, const std::string& object, const char* component, const char* field) {
    return {{"at", at}, {"object", object}, {"component", component}, {"field", field}};
}

fc::test::GameRun Play(const std::string& args, const json& script) {
    auto dir = fc::test::FreshFolder("fc-session");
    std::ofstream(dir / "input.json") << script.dump();
    auto run = fc::test::RunGame(args + " --seed 1 --input '" + (dir / "input.json").string() + "'");
    std::filesystem::remove_all(dir);
    return run;
}

// The first ending of the run and when it came, or "none".
std::pair<std::string, double> Ending(const json& report) {
    for (const auto& e : report["events"])
        if (e["event"] == "Completed" || e["event"] == "Failed") return {e["event"], e["time"]};
    return {"none", 0};
}

json ProbeValue(const json& report, size_t i) { return report["probes"].at(i).value("value", json()); }

// Held to one edge, the crowd runs into a hole beside the course; the fruits that fall are lost,
// and the run fails instead of running on, counted but carried by nobody, past its finale.
TEST(PlaySession, ACrowdSteeredIntoAHoleFailsInsteadOfRunningOnForever) {
    struct Case {
        int level;
        double steer;
    };
    for (const Case c : {Case{8, 1}, Case{11, -1}}) {
        SCOPED_TRACE("Level " + std::to_string(c.level));
        json script = {{"events", {Click(1.5, kPlay), Axis(2.0, c.steer)}}};
        auto run = Play("--level " + std::to_string(c.level) + " --frames 4200", script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto [ending, at] = Ending(run.report);
        EXPECT_EQ(ending, "Failed") << run.report["events"].dump();
        EXPECT_LT(at, 40);
    }
}

// A weak player's crowd down to its last fruit, which falls: the level fails, it does not wait.
TEST(PlaySession, AWeakPlayersCrowdThatIsAllGoneFails) {
    auto run = fc::test::RunGame("--autopilot --autopilot-skill 0.35 --seed 3 --level 12");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& a = run.report["autopilot"];
    EXPECT_EQ(a["crowd"], 0) << a.dump();
    EXPECT_TRUE(a["failed"].get<bool>()) << a.dump();
}

// Skipping a level mid-run leaves no ending to show the button panel, which the play click hid;
// the new level must still offer a play button that starts the crowd.
TEST(PlaySession, AfterASkipMidRunTheNextLevelsPlayStartsTheCrowd) {
    json script = {{"events",
                    {Click(1.5, kPlay), Key(4.0, "LeftShift", true), Key(4.0, "Q", true), Key(4.1, "LeftShift", false),
                     Key(4.1, "Q", false), Click(6.0, kPlay)}},
                   {"probes", {Probe(8, "Level 2:Player", "SplineTrackPlayerMover", "startMoving")}}};
    auto run = Play("--frames 500", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ProbeValue(run.report, 0), true) << run.report["log"].dump();
    for (const auto& line : run.report["log"])
        EXPECT_EQ(line["text"].get<std::string>().find("refused the click"), std::string::npos) << line.dump();
}

// PLAY tapped in the moment between the core's first frame and the level's announcement starts
// nothing; the announced level offers it again, and one run is one start.
TEST(PlaySession, PlayTappedBeforeTheLevelIsAnnouncedWaitsForIt) {
    json script = {{"events", {Click(1.1, kPlay), Click(2.0, kPlay)}},
                   {"probes",
                    {Probe(1.9, "Core:Canvas/Buttons", "CanvasGroup", "alpha"),
                     Probe(3.0, "Core:Canvas/Buttons", "CanvasGroup", "interactable")}}};
    auto run = Play("--frames 240", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> events;
    for (const auto& e : run.report["events"]) events.push_back(e["event"]);
    EXPECT_EQ(events, (std::vector<std::string>{"SceneLoaded", "Started"})) << run.report["events"].dump();
    EXPECT_EQ(ProbeValue(run.report, 0), 1.0) << "the panel still offers PLAY";
    EXPECT_EQ(ProbeValue(run.report, 1), false) << "and is gone once the run started";
}

// The dimmer fades in long after the finish; next pressed before then must not let that fade land
// on the next level.
TEST(PlaySession, NextPressedBeforeTheDimmerHasFadedInStartsTheNextLevelClear) {
    json script = {{"events", {Click(2, kPlay), Click(24.5, "Core:Canvas/Buttons/Next Button"), Click(27, kPlay)}},
                   {"probes",
                    {Probe(33, "Core:Canvas/Dimmer", "CanvasGroup", "alpha"),
                     Probe(33, "Level 2:Player", "SplineTrackPlayerMover", "startMoving")}}};
    auto run = Play("--frames 2000", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(Ending(run.report).first, "Completed") << "the first level is won by running straight on";
    EXPECT_EQ(ProbeValue(run.report, 0), 0.0);
    EXPECT_EQ(ProbeValue(run.report, 1), true);
}

// The skip chord after a win, then next at once: two swaps in flight. Only the latest is announced,
// so no late announcement resets the panel of a run already started.
TEST(PlaySession, ASwapOvertakenByAnotherIsNotAnnounced) {
    json script = {{"events",
                    {Click(2, kPlay), Key(24.0, "LeftShift", true), Key(24.0, "Q", true),
                     Click(24.1, "Core:Canvas/Buttons/Next Button"), Key(24.2, "LeftShift", false),
                     Key(24.2, "Q", false), Click(24.45, kPlay)}},
                   {"probes", {Probe(26, "Core:Canvas/Buttons", "CanvasGroup", "interactable")}}};
    auto run = Play("--frames 1600", script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> after;
    for (const auto& e : run.report["events"])
        if (e["time"].get<double>() > 23.9) after.push_back(e["event"]);
    EXPECT_EQ(after, (std::vector<std::string>{"SceneLoaded", "Started"})) << run.report["events"].dump();
    EXPECT_EQ(ProbeValue(run.report, 0), false) << "the panel stays hidden over the run";
}

// PLAY tapped in the moment a level's scenes are there but not yet announced (the start screen
// before the first level, a skip before the run) starts nothing; the announced level's PLAY starts
// it, once: the panel never offers PLAY again over a run already going.
TEST(PlaySession, PlayTappedBeforeTheLevelIsAnnouncedStartsNothingAndTheRunStartsOnce) {
    struct Case {
        const char* name;
        json events;
        size_t loads;  // scene-loaded events before the start
    };
    const Case cases[] = {
        {"the start screen", {Click(1.1, kPlay), Click(2.0, kPlay)}, 1},
        {"a skip before the run",
         {Key(2.0, "LeftShift", true), Key(2.0, "Q", true), Key(2.05, "LeftShift", false), Key(2.05, "Q", false),
          Click(2.1, kPlay), Click(3.0, kPlay)},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Play("--frames 360", {{"events", c.events}});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> events;
        for (const auto& e : run.report["events"]) events.push_back(e["event"]);
        std::vector<std::string> expected(c.loads, "SceneLoaded");
        expected.push_back("Started");
        EXPECT_EQ(events, expected) << run.report["events"].dump();
    }
}

// The win is announced at the finale's result: when the juice is poured (long after the first
// fruit crossed the line) or when the scale shows its grade (before the level completes). The
// progress bar is full from the completion on.
TEST(PlaySession, TheWinIsCelebratedAtTheFinalesResultAndTheBarIsFull) {
    struct Case {
        int level;
        double after;   // the earliest celebration, from the completion
        double before;  // the latest
    };
    for (const Case c : {Case{1, 5.0, 7.5}, Case{2, -2.0, -0.5}}) {
        SCOPED_TRACE("Level " + std::to_string(c.level));
        json probes = json::array();
        for (int i = 0; i <= 400; ++i)
            probes.push_back(Probe(15 + i * 0.1, "Core:Canvas/Celebration", "Celebration", "_celebrations"));
        probes.push_back(Probe(55, "Core:Canvas/HUD/Progress Bar/Fill", "TrackProgressBar", "_progress"));
        json script = {{"events", {Click(2, kPlay)}}, {"probes", probes}};
        auto run = Play("--level " + std::to_string(c.level) + " --frames 3330", script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto [ending, completedAt] = Ending(run.report);
        ASSERT_EQ(ending, "Completed") << "both are won by running straight on";
        double celebratedAt = -1;
        for (size_t i = 0; i < probes.size() - 1 && celebratedAt < 0; ++i)
            if (ProbeValue(run.report, i) == 1) celebratedAt = run.report["probes"][i]["time"];
        ASSERT_GT(celebratedAt, 0) << "never celebrated";
        EXPECT_GT(celebratedAt - completedAt, c.after);
        EXPECT_LT(celebratedAt - completedAt, c.before);
        EXPECT_EQ(ProbeValue(run.report, probes.size() - 1), 1.0);
        EXPECT_EQ(ProbeValue(run.report, probes.size() - 2), 1) << "celebrated once";
    }
}

// A fruit that drops into a hole or runs into a pool reads as clearly as a death: a splash where
// it went in and a sound, before the failed sound of the last one.
TEST(PlaySession, AFruitThatFallsIntoAHoleOrThePoolSplashesWithASound) {
    for (const double steer : {0.5, -1.0}) {  // Level 8: a hole on the right, a pool on the left
        SCOPED_TRACE(steer);
        json probes = json::array();
        for (int i = 0; i <= 100; ++i)
            probes.push_back(Probe(12 + i * 0.1, "Core:Effect Pools/Fall Splashes", "EffectPool", "_available"));
        json script = {{"events", {Click(1.5, kPlay), Axis(2.0, steer)}}, {"probes", probes}};
        auto run = Play("--level 8 --frames 1400", script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto [ending, failedAt] = Ending(run.report);
        ASSERT_EQ(ending, "Failed");
        int fewest = 1000;
        for (size_t i = 0; i < probes.size(); ++i) fewest = std::min(fewest, ProbeValue(run.report, i).get<int>());
        EXPECT_LT(fewest, 24) << "no splash was shown";
        bool heard = false;
        for (const auto& s : run.report["sounds"])
            heard |= s["sound"] == "water_splash" && s["time"].get<double>() > failedAt - 0.5 &&
                     s["time"].get<double>() <= failedAt;
        EXPECT_TRUE(heard) << run.report["sounds"].dump();
    }
}

}  // namespace
