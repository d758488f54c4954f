// The recruiting level played headless from the game's own content: the row of strangers laid
// out on the first level's track joins the crowd the moment the crowd runs into it, counted and
// weighed as the fruit group's own, and a recruit that reaches the finish colours the juice.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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

// The shipped level that recruits and ends at the juice bar: the first listed level whose command
// file lays out a stranger row and builds the juice finale.
int RecruitingJuiceLevel() {
    std::ifstream settings(fc::test::SourcePath("content/settings/Level.json"));
    const json levels = json::parse(settings)["levels"];
    for (size_t i = 0; i < levels.size(); ++i) {
        std::ifstream in(fc::test::SourcePath("levels/" + levels[i].get<std::string>() + ".edit"));
        const std::string commands((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (commands.find("CharacterGroupGenerator") != std::string::npos &&
            commands.find("Juice Finale") != std::string::npos)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

TEST(HeadlessRecruit, OnTheShippedRecruitingLevelStrangersJoinAndTheirJuiceIsInTheMix) {
    const int level = RecruitingJuiceLevel();
    ASSERT_GT(level, 0) << "no listed level recruits strangers and ends at the juice bar";
    const std::string scene = "Level " + std::to_string(level);
    const std::string blender = scene + ":Finale/End/Juice Finale/Juice Bar/Blender";
    json probes = json::array();
    for (int t = 2; t <= 40; t += 2) probes.push_back(Probe(t, scene + ":Player/Group", "GroupManager", "allFruits"));
    probes.push_back(Probe(200, blender, "Blender", "characters"));
    probes.push_back(Probe(200, blender, "Blender", "targetColor"));
    auto work = fc::test::FreshFolder("fc-recruit-level");
    std::ofstream(work / "input.json") << json{{"probes", probes}}.dump(2);
    auto run = fc::test::RunGame("--level " + std::to_string(level) + " --autopilot --seed 1 --input '" +
                                 (work / "input.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.report["autopilot"]["completed"].get<bool>()) << run.report["autopilot"].dump();

    int most = 0;
    for (auto& p : run.report["probes"])
        if (p["field"] == "allFruits") most = std::max(most, Recruits(p["value"]));
    EXPECT_GE(most, 2) << "strangers recruited at best";

    // The juice is the mean colour of the listed fruits, recruits among them.
    const json* listed = nullptr;
    const json* juice = nullptr;
    for (auto& p : run.report["probes"]) {
        if (p["field"] == "characters") listed = &p["value"];
        if (p["field"] == "targetColor") juice = &p["value"];
    }
    ASSERT_TRUE(listed && juice);
    EXPECT_GE(Recruits(*listed), 1) << listed->dump();
    std::map<std::string, std::vector<float>> colours;
    for (const char* kind : {"Apple", "Orange", "Pineapple", "Strawberry", "Watermelon"}) {
        std::ifstream in(fc::test::SourcePath(std::string("content/templates/") + kind + ".json"));
        const json t = json::parse(in);
        for (auto& c : t["objects"][0]["components"])
            if (c.contains("mainColor")) colours[kind] = c["mainColor"].get<std::vector<float>>();
    }
    std::vector<float> mean(4, 0);
    for (auto& name : *listed) {
        std::string n = name;
        for (int k = 0; k < 4; ++k)
            mean[k] += colours[n.substr(0, n.find('('))][k] / static_cast<float>(listed->size());
    }
    for (int k = 0; k < 4; ++k) EXPECT_NEAR((*juice)[k].get<float>(), mean[k], 1e-4) << k;
}

}  // namespace
