// The game's own level run headless: after play, holding "Horizontal" at 1 steers the one-fruit
// crowd to the edge of its band, and the crowd's lists can be probed from outside (before the
// course's first pickup and gate change the crowd).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

using nlohmann::json;

// Matches on object and field but not on time, which is enough because the script probes each such
// pair once. The result points into the report, so the report must outlive it; null means there is
// no such probe.
const json* Probe(const json& report, const std::string& object, const std::string& field) {
    for (auto& p : report["probes"])
        if (p["object"] == object && p["field"] == field) return &p;
    return nullptr;
}

// Steering starts half a second after the click and has 0.9 seconds to reach the edge before the
// probes at 2.9. At 60 frames a second, 200 frames last about 3.3 seconds, which covers them.
TEST(HeadlessSteeringRun, HoldingRightTakesTheCrowdToThreePointTwoAndTheGroupFollows) {
    auto prefs = fc::test::FreshFolder("fc-prefs");
    auto work = fc::test::FreshFolder("fc-steer");
    const std::string target = "Level 1:Player/Movement Target", group = "Level 1:Player/Group";
    // No later event resets the axis, so it is still held at 1 when the probes are taken.
    json script = {{"events",
                    {{{"at", 1.5}, {"click", "Core:Canvas/Buttons/Play Button"}},
                     {{"at", 2.0}, {"axis", "Horizontal"}, {"value", 1}}}},
                   {"probes",
                    {{{"at", 2.9}, {"object", target}, {"field", "localPosition"}},
                     {{"at", 2.9}, {"object", target}, {"field", "position"}},
                     {{"at", 2.9}, {"object", group}, {"field", "position"}},
                     {{"at", 2.9}, {"object", group}, {"component", "GroupManager"}, {"field", "allFruits"}},
                     {{"at", 2.9}, {"object", group}, {"component", "GroupManager"}, {"field", "totalWeight"}}}}};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(work / "input.json") << script.dump(2);
    auto run = fc::test::RunGame("--content '" + fc::test::SourcePath("content") + "' --frames 200 --prefs '" +
                                 prefs.string() + "' --input '" + (work / "input.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json& r = run.report;
    for (auto& e : r["log"]) EXPECT_EQ(e["level"], "info") << e["text"];

    const json* local = Probe(r, target, "localPosition");
    const json* targetWorld = Probe(r, target, "position");
    const json* groupWorld = Probe(r, group, "position");
    const json* fruits = Probe(r, group, "allFruits");
    ASSERT_TRUE(local && targetWorld && groupWorld && fruits) << r["probes"].dump(1);
    // The local x is the sideways offset from the player, free of the distance run along the
    // track.
    EXPECT_NEAR((*local)["value"][0].get<double>(), 3.2, 1e-4);
    // The group is compared in world space on all three axes, so lagging behind along the track
    // would fail as well.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR((*groupWorld)["value"][k].get<double>(), (*targetWorld)["value"][k].get<double>(), 1e-3) << k;
    // One apple of weight 0.25 shows that nothing has joined or left the crowd before the probe.
    ASSERT_EQ((*fruits)["value"].size(), 1u);
    EXPECT_NE((*fruits)["value"][0].get<std::string>().find("Apple(Ally)"), std::string::npos);
    EXPECT_NEAR((*Probe(r, group, "totalWeight"))["value"].get<double>(), 0.25, 1e-6);
}

}  // namespace
