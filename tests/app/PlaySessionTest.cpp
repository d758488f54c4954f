// The shipped game played as people play it: steered off the good line, buttons pressed early, the
// skip chord mid-run. Every run ends in completed or failed, and every next level starts clear.
#include <gtest/gtest.h>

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

}  // namespace
