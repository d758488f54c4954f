// The recruiting level played headless from the game's own content: the row of strangers laid
// out on the first level's track joins the crowd the moment the crowd runs into it, counted and
// weighed as the fruit group's own, and a recruit that reaches the finish colours the juice.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "support/PlaceholderContent.h"
#include "support/RunGame.h"

namespace {

using nlohmann::json;

json Probe(double at, const std::string& object, const std::string& component, const std::string& field) {
    return {{"at", at}, {"object", object}, {"component", component}, {"field", field}};
}

const json& Value(const json& report, double at, const std::string& field) {
    for (auto& p : report["probes"])
        if (std::abs(p["at"].get<double>() - at) < 1e-6 && p["field"] == field) return p["value"];
    static const json none;
    ADD_FAILURE() << "no probe of " << field << " at " << at;
    return none;
}

int Recruits(const json& names) {
    int n = 0;
    for (auto& name : names) n += name.get<std::string>().find("(Stranger)(Ally)") != std::string::npos;
    return n;
}

std::map<std::string, float> KindWeights() {
    std::map<std::string, float> out;
    for (const char* kind : {"Apple", "Orange", "Pineapple", "Strawberry", "Watermelon"}) {
        std::ifstream in(fc::test::SourcePath(std::string("content/templates/") + kind + ".json"));
        const json t = json::parse(in);
        for (auto& c : t["objects"][0]["components"])
            if (c.contains("weight")) out[kind] = c["weight"];
    }
    return out;
}

TEST(HeadlessRecruit, TheStrangerRowJoinsTheCrowdAndARecruitAtTheFinishIsBlendedToo) {
    const std::string group = "Level 1:Player/Group";
    const std::string blender = "Level 1:Finale/Juice Bar/Blender";
    const double before = 6.0, after = 6.7, end = 44;
    json script = {
        {"events", {{{"at", 2.0}, {"click", "Core:Canvas/Buttons/Play Button"}}}},
        {"probes",
         {Probe(before, group, "GroupManager", "allFruits"), Probe(after, group, "GroupManager", "allFruits"),
          Probe(after, group, "GroupManager", "totalWeight"), Probe(end, blender, "Blender", "characters")}}};
    auto work = fc::test::FreshFolder("fc-recruit");
    std::ofstream(work / "input.json") << script.dump(2);
    auto run = fc::test::RunGame("--content '" + fc::test::PlaceholderContent() + "' --seed 1 --frames " +
                                 std::to_string(static_cast<int>(end * 60) + 5) + " --input '" +
                                 (work / "input.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Before the row: the crowd is its own. Right after it: all three strangers are in it.
    EXPECT_EQ(Recruits(Value(run.report, before, "allFruits")), 0);
    const json& crowd = Value(run.report, after, "allFruits");
    EXPECT_EQ(Recruits(crowd), 3) << crowd.dump();
    // Each counts with its own kind's weight.
    auto weights = KindWeights();
    float expected = 0;
    for (auto& name : crowd) {
        std::string n = name;
        expected += weights[n.substr(0, n.find('('))];
    }
    EXPECT_NEAR(Value(run.report, after, "totalWeight").get<float>(), expected, 1e-4);

    // The blender mixes a recruit that reached the finish like any other fruit of the crowd.
    EXPECT_GE(Recruits(Value(run.report, end, "characters")), 1) << Value(run.report, end, "characters").dump();
    for (auto& e : run.report["log"]) EXPECT_NE(e["level"], "error") << e["text"];
}

}  // namespace
