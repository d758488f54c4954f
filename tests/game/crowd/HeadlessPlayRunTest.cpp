// The game's content run headless: the play button is clicked and the player object runs along
// the first level's track at the forward speed from its starting distance.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/spline/Spline.h"
#include "support/PlaceholderContent.h"
#include "support/RunGame.h"

namespace {

using nlohmann::json;

const json* Probe(const json& report, double at, const std::string& field) {
    for (auto& p : report["probes"])
        if (std::abs(p["at"].get<double>() - at) < 1e-6 && p["field"] == field) return &p;
    return nullptr;
}

const json* LogLine(const json& report, const std::string& text) {
    for (auto& e : report["log"])
        if (e["text"].get<std::string>().find(text) != std::string::npos) return &e;
    return nullptr;
}

// The track of "Level 1" as saved (its object sits at the origin, unturned).
fc::Spline LevelOneTrack() {
    std::ifstream in(fc::test::SourcePath("tests/fixtures/placeholder-content/scenes/Level 1.json"));
    json scene = json::parse(in);
    std::vector<fc::SplinePoint> points;
    for (auto& o : scene["objects"])
        if (o["name"] == "Track")
            for (auto& c : o["components"])
                if (c["type"] == "SplineComponent")
                    for (auto& p : c["points"]) {
                        fc::SplinePoint point;
                        point.position = {p["position"][0], p["position"][1], p["position"][2]};
                        points.push_back(point);
                    }
    return fc::Spline(points);
}

TEST(HeadlessPlayRun, ThePlayerRunsAlongTheTrackAtTheForwardSpeedFromItsStartingDistance) {
    auto prefs = fc::test::FreshFolder("fc-prefs");
    auto work = fc::test::FreshFolder("fc-play");
    const double click = 2.0;
    const std::vector<double> probes = {1.9, click + 2.5, click + 5.0, click + 8.0};
    json script = {{"events", {{{"at", click}, {"click", "Core:Canvas/Buttons/Play Button"}}}},
                   {"probes", json::array()}};
    for (double at : probes) {
        script["probes"].push_back({{"at", at},
                                    {"object", "Level 1:Player"},
                                    {"component", "SplineTrackPlayerMover"},
                                    {"field", "currentDistance"}});
        script["probes"].push_back({{"at", at}, {"object", "Level 1:Player"}, {"field", "position"}});
    }
    std::ofstream(work / "input.json") << script.dump(2);

    auto run = fc::test::RunGame("--content '" + fc::test::PlaceholderContent() + "' --frames 630 --prefs '" +
                                 prefs.string() + "' --input '" + (work / "input.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& r = run.report;
    for (auto& e : r["log"]) EXPECT_EQ(e["level"], "info") << e["text"];

    // The click raised started and the panel logged it.
    const json* started = LogLine(r, "[EventManager] <color=#00FF00>Started</color>");
    const json* button = LogLine(r, "[GameStateUI] Button: Play");
    ASSERT_TRUE(started && button) << r["log"].dump(1);
    // The click lands at the start of its frame; its log line carries the frame's end time.
    const double playFrom = (*button)["time"].get<double>() - 1.0 / 60;
    EXPECT_NEAR(playFrom, click, 1.0 / 60 + 1e-6);
    // The report's game events: the scenes announced, then started in the click's frame.
    ASSERT_EQ(r["events"].size(), 2u) << r["events"].dump();
    EXPECT_EQ(r["events"][0]["event"], "SceneLoaded");
    EXPECT_EQ(r["events"][1]["event"], "Started");
    EXPECT_EQ(r["events"][1]["frame"], (*button)["frame"]);

    const fc::Spline track = LevelOneTrack();
    for (double at : probes) {
        const json* distance = Probe(r, at, "currentDistance");
        const json* position = Probe(r, at, "position");
        ASSERT_TRUE(distance && position) << at;
        ASSERT_FALSE(distance->contains("problem")) << distance->dump();
        const double played = std::max(0.0, (*distance)["time"].get<double>() - playFrom);
        const float d = (*distance)["value"].get<float>();
        EXPECT_NEAR(d, 5 + 10 * played, 1e-2) << "at " << at;

        fc::Vec3 expected = track.PoseAtDistance(d).position;
        const json& p = (*position)["value"];
        fc::Vec3 actual{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
        EXPECT_LT(fc::Distance(actual, expected), 1e-2f)
            << "at " << at << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }
    // Eight seconds in, the player is past the first quarter turn, on the run to the right.
    const json& late = (*Probe(r, click + 8.0, "position"))["value"];
    EXPECT_GT(late[0].get<double>(), 15);
    EXPECT_NEAR(late[2].get<double>(), 75, 1e-2);

    std::filesystem::remove_all(prefs);
    std::filesystem::remove_all(work);
}

}  // namespace
