// Both finales played headless from the game's own content: the juice level ends with the juice
// in the mean colour of the crowd poured into the cup; the scale level weighs the crowd, grades
// it and completes 3 s after the weighing begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/PlaceholderContent.h"
#include "support/RunGame.h"

namespace {

using nlohmann::json;

// A missing or malformed file makes json::parse throw, so the test stops there and does not go on
// with an empty value.
json ReadJson(const std::string& relative) {
    std::ifstream in(fc::test::SourcePath(relative));
    return json::parse(in);
}

// The juice colour each fruit kind gives, from its template.
std::map<std::string, std::vector<float>> KindColours() {
    // Maps a kind to its RGBA values. Only the first object of a template is searched, and a kind
    // whose components hold no mainColor gets no entry.
    std::map<std::string, std::vector<float>> out;
    for (const char* kind : {"Apple", "Orange", "Pineapple", "Strawberry", "Watermelon"}) {
        json t = ReadJson(std::string("content/templates/") + kind + ".json");
        for (auto& c : t["objects"][0]["components"])
            if (c.contains("mainColor")) out[kind] = c["mainColor"].get<std::vector<float>>();
    }
    return out;
}

// Returns a reference into the report, so the run it came from must outlive the result. The first
// probe that matches both object and field wins, whatever its time, so a script should probe a
// pair only once. A missing probe records a failure without stopping the test and yields a static
// null, which then throws if the caller converts it to a number or a list.
const json& ProbeValue(const json& report, const std::string& object, const std::string& field) {
    for (auto& p : report["probes"])
        if (p["object"] == object && p["field"] == field) return p["value"];
    static const json none;
    ADD_FAILURE() << "no probe of " << object << " " << field;
    return none;
}

// Gives the frame of the first event with this name, or -1 if there was none. Callers therefore
// assert a result above 0 before they do arithmetic with it.
int EventFrame(const json& report, const std::string& name) {
    for (auto& e : report["events"])
        if (e["event"] == name) return e["frame"];
    return -1;
}

// The frame of the scale's last "Weighing" line; -1 when it never weighed.
int WeighedFrame(const json& report) {
    int weighed = -1;
    for (auto& line : report["log"])
        if (line["text"].get<std::string>().find("[WeighingScale] Weighing ") != std::string::npos)
            weighed = line["frame"];
    return weighed;
}

// Writes the script to a fresh folder and plays it on the placeholder content, so object paths in
// a script must follow the placeholder levels and not the game's own.
fc::test::GameRun Play(const json& script, int frames) {
    auto work = fc::test::FreshFolder("fc-finale");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the game opens it.
    std::ofstream(work / "input.json") << script.dump(2);
    return fc::test::RunGame("--content '" + fc::test::PlaceholderContent() + "' --frames " + std::to_string(frames) +
                             " --input '" + (work / "input.json").string() + "'");
}

// The README's scripts play the game's own levels.
fc::test::GameRun PlayReadmeScript(const std::string& fixture, int frames) {
    // This run passes a seed, which Play does not, and it reads the game's own content.
    return fc::test::RunGame("--content '" + fc::test::SourcePath("content") + "' --seed 1 --frames " +
                             std::to_string(frames) + " --input '" + fc::test::SourcePath(fixture) + "'");
}

// Keeps the order of the report, because the tests compare positions in this list to tell which
// sound came first.
std::vector<std::string> Heard(const json& report) {
    std::vector<std::string> out;
    for (auto& s : report["sounds"]) out.push_back(s["sound"]);
    return out;
}

// Builds one entry of a script's probe list. Probes of a position name no component, so those are
// written out by hand in the scripts.
json Probe(double at, const std::string& object, const std::string& component, const std::string& field) {
    return {{"at", at}, {"object", object}, {"component", component}, {"field", field}};
}

TEST(HeadlessFinale, TheJuiceLevelPoursTheMeanColourOfTheCrowdIntoTheCup) {
    const std::string bar = "Level 1:Finale/Juice Bar/";
    const double end = 44;
    // The blender's list is read after the finish (20.45 s) and before the fruits are blended away.
    const double filled = 22;
    json script = {{"events", {{{"at", 2.0}, {"click", "Core:Canvas/Buttons/Play Button"}}}},
                   {"probes",
                    {Probe(filled, bar + "Blender", "Blender", "characters"),
                     Probe(end, "Core:Canvas/HUD/Crowd Counter", "CrowdCounter", "_visible"),
                     Probe(end, "Core:Canvas/HUD/Crowd Counter", "CrowdCounter", "_count"),
                     {{"at", end}, {"object", "Level 1:Main Camera"}, {"field", "position"}},
                     {{"at", end}, {"object", bar + "Camera View"}, {"field", "position"}},
                     Probe(end, "Level 1:Finale/Juice Bar", "PourLiquidSequence", "camTargetY"),
                     Probe(end, bar + "Blender", "Blender", "targetColor"),
                     Probe(end, bar + "Blender/Juice", "FillAmount", "_level"),
                     Probe(end, bar + "Cup", "Cup", "targetColor"),
                     Probe(end, bar + "Cup/Juice", "FillAmount", "_level"),
                     Probe(end, bar + "Cup/Juice", "FillColor", "_currentColor")}}};
    auto run = Play(script, static_cast<int>(end * 60) + 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_GT(EventFrame(run.report, "Completed"), 0);
    ASSERT_LT(EventFrame(run.report, "Completed"), filled * 60);

    // The blender's fruits are the crowd that reached the finish; the juice is their mean colour.
    auto colours = KindColours();
    const json& listed = ProbeValue(run.report, bar + "Blender", "characters");
    ASSERT_FALSE(listed.empty());
    std::vector<float> mean(4, 0);
    for (auto& name : listed) {
        std::string n = name;
        std::string kind = n.substr(0, n.find('('));
        ASSERT_TRUE(colours.count(kind)) << n;
        for (int i = 0; i < 4; ++i) mean[i] += colours[kind][i] / static_cast<float>(listed.size());
    }
    auto juice = ProbeValue(run.report, bar + "Blender", "targetColor").get<std::vector<float>>();
    auto cupColour = ProbeValue(run.report, bar + "Cup", "targetColor").get<std::vector<float>>();
    auto cupTint = ProbeValue(run.report, bar + "Cup/Juice", "_currentColor").get<std::vector<float>>();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(juice[i], mean[i], 1e-4) << i;
        EXPECT_NEAR(cupColour[i], mean[i], 1e-4) << i;
        EXPECT_NEAR(cupTint[i], mean[i], 1e-4) << i;
    }
    // The camera left the crowd for the juice bar's view and rose from there during the pour.
    auto camera = ProbeValue(run.report, "Level 1:Main Camera", "position").get<std::vector<float>>();
    auto view = ProbeValue(run.report, bar + "Camera View", "position").get<std::vector<float>>();
    float rise = ProbeValue(run.report, "Level 1:Finale/Juice Bar", "camTargetY");
    EXPECT_NEAR(camera[0], view[0], 1e-3);
    EXPECT_NEAR(camera[1], view[1] + rise, 1e-3);
    EXPECT_NEAR(camera[2], view[2], 1e-3);
    // Blended: the fruits are put away, and the badge counted them into the juice, every one.
    EXPECT_EQ(ProbeValue(run.report, "Core:Canvas/HUD/Crowd Counter", "_visible"), true);
    EXPECT_EQ(ProbeValue(run.report, "Core:Canvas/HUD/Crowd Counter", "_count").get<size_t>(), listed.size());
    // Poured: the blender is empty again and the cup full.
    EXPECT_NEAR(ProbeValue(run.report, bar + "Blender/Juice", "_level").get<float>(), 2, 1e-4);
    EXPECT_NEAR(ProbeValue(run.report, bar + "Cup/Juice", "_level").get<float>(), -0.3f, 1e-4);
    // Heard: the finish line, the blender at work, then the pour.
    auto heard = Heard(run.report);
    auto finish = std::find(heard.begin(), heard.end(), "finish");
    auto whirr = std::find(heard.begin(), heard.end(), "blender_whirr");
    auto pour = std::find(heard.begin(), heard.end(), "pour");
    ASSERT_NE(pour, heard.end());
    EXPECT_LT(finish, whirr);
    EXPECT_LT(whirr, pour);
}

// The expected text of the scale, worked out apart from the game's own code. Above 1 the fraction
// is cut off and not rounded, so 1.6 gives "1kg". Up to and including 1 the stream's default
// format is used, so 0.75 gives "0.75kg" and 0 gives "0kg".
std::string WeightText(float v) {
    if (v > 1) return std::to_string(static_cast<long long>(v)) + "kg";
    std::ostringstream s;
    s << v;
    return s.str() + "kg";
}

// Checks the timing from the log and the events, then works out the text, grade and colour from
// the probed weight, so the test does not depend on how many of the crowd arrive.
TEST(HeadlessFinale, TheScaleLevelWeighsTheCrowdGradesItAndCompletesThreeSecondsLater) {
    const std::string scale = "Level 2:Finale/Weighing Scale";
    // The crowd rides on the platform's jump target once it has landed.
    const std::string group = scale + "/Platform Rig/Platform/Jump Target/Player/Group";
    const double end = 44;
    // Both keys go down at 1.5 s and up at 1.6 s, well before Play is clicked at 3 s. The probes
    // look in Level 2, while the juice script, which presses no keys, finds its objects in Level
    // 1.
    json script = {
        {"events",
         {{{"at", 1.5}, {"key", "LeftShift"}, {"held", true}},
          {{"at", 1.5}, {"key", "Q"}, {"held", true}},
          {{"at", 1.6}, {"key", "LeftShift"}, {"held", false}},
          {{"at", 1.6}, {"key", "Q"}, {"held", false}},
          {{"at", 3.0}, {"click", "Core:Canvas/Buttons/Play Button"}}}},
        {"probes",
         {Probe(end, group, "GroupManager", "totalWeight"), Probe(end, scale + "/Weight Text", "Text3D", "text"),
          Probe(end, scale + "/Result Text", "Text3D", "text"),
          Probe(end, scale + "/Result Text", "Text3D", "color")}}};
    auto run = Play(script, static_cast<int>(end * 60) + 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    int weighed = WeighedFrame(run.report);
    // A run that never weighed gives -1, which would turn the frame difference below into a
    // meaningless number.
    ASSERT_GT(weighed, 0);
    int completed = EventFrame(run.report, "Completed");
    // countDelay 0.5 s + 2.5 s, at 60 frames a second.
    EXPECT_NEAR(completed - weighed, 180, 1);

    float weight = ProbeValue(run.report, group, "totalWeight");
    EXPECT_GT(weight, 0);
    EXPECT_EQ(ProbeValue(run.report, scale + "/Weight Text", "text"), WeightText(weight));
    // The maximum is read from the game's own settings, although the run plays the placeholder
    // content. The expected grade holds only as long as both use the same maximum.
    float max = ReadJson("content/settings/Weighing Scale.json")["max"];
    // Both limits belong to the outer grades. With a maximum of 90, a weight of 60 or more is
    // excellent, 30 or less is okay, and what lies between is good.
    std::string grade = weight >= 2 * max / 3 ? "EXCELLENT!" : weight <= max / 3 ? "OKAY!" : "GOOD!!";
    EXPECT_EQ(ProbeValue(run.report, scale + "/Result Text", "text"), grade);
    auto colour = ProbeValue(run.report, scale + "/Result Text", "color").get<std::vector<float>>();
    // Green, yellow or red as RGBA, in step with the grade worked out above.
    std::vector<float> expected = grade == "EXCELLENT!" ? std::vector<float>{0, 1, 0, 1}
                                  : grade == "GOOD!!"   ? std::vector<float>{1, 0.92156863f, 0.015686275f, 1}
                                                        : std::vector<float>{1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(colour[i], expected[i], 1e-5);
    // Heard: the display ticks while the weight counts up, then one cheer for the grade.
    auto heard = Heard(run.report);
    auto tick = std::find(heard.begin(), heard.end(), "scale_tick");
    auto cheer = std::find(heard.begin(), heard.end(), "cheer");
    // With the cheer found, the comparison below also proves that there was a tick, since a
    // missing one would sit at the end of the list.
    ASSERT_NE(cheer, heard.end());
    EXPECT_LT(tick, cheer);
    // The count of ticks depends on the weight, so only a lower bound is checked. The cheer
    // belongs to the single grading and must come once.
    EXPECT_GE(std::count(heard.begin(), heard.end(), "scale_tick"), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "cheer"), 1);
}

// Plays the script kept with the fixtures, for 2400 frames or 40 s. The probes are in that script,
// so the objects and fields asked for here must match the ones it names.
TEST(HeadlessFinale, TheReadmesJuiceScriptEndsWithTheCrowdsColourInTheFullCup) {
    auto run = PlayReadmeScript("tests/fixtures/finale/juice-bar.json", 40 * 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_GT(EventFrame(run.report, "Completed"), 0);
    // The game's own level nests the juice bar deeper than the placeholder level does.
    const std::string bar = "Level 1:Finale/End/Juice Finale/Juice Bar/";
    auto colours = KindColours();
    const json& listed = ProbeValue(run.report, bar + "Blender", "characters");
    ASSERT_FALSE(listed.empty());
    // The mean is built as in the placeholder test, one share per listed fruit for each of the
    // four channels.
    std::vector<float> mean(4, 0);
    for (auto& name : listed) {
        std::string n = name;
        for (int i = 0; i < 4; ++i) mean[i] += colours[n.substr(0, n.find('('))][i] / static_cast<float>(listed.size());
    }
    auto juice = ProbeValue(run.report, bar + "Blender", "targetColor").get<std::vector<float>>();
    auto cupColour = ProbeValue(run.report, bar + "Cup", "targetColor").get<std::vector<float>>();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(juice[i], mean[i], 1e-4) << i;
        EXPECT_NEAR(cupColour[i], mean[i], 1e-4) << i;
    }
    // The cup ends full at -0.3 and the blender empty at 2.
    EXPECT_NEAR(ProbeValue(run.report, bar + "Cup/Juice", "_level").get<float>(), -0.3f, 1e-4);
    EXPECT_NEAR(ProbeValue(run.report, bar + "Blender/Juice", "_level").get<float>(), 2, 1e-4);
}

// Plays 45 * 60 = 2700 frames. Unlike the placeholder test, which accepts any grade, this one
// fixes the outcome, so a change to the level, the fruits' weights or the scale's maximum can make
// it fail.
TEST(HeadlessFinale, TheReadmesScaleScriptWeighsGradesGoodAndCompletesThreeSecondsLater) {
    auto run = PlayReadmeScript("tests/fixtures/finale/weighing-scale.json", 45 * 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int weighed = WeighedFrame(run.report);
    ASSERT_GT(weighed, 0);
    // Three seconds at 60 frames each, with one frame of leeway.
    EXPECT_NEAR(EventFrame(run.report, "Completed") - weighed, 180, 1);
    const std::string scale = "Level 2:Finale/End/Weighing Scale";
    float weight = ProbeValue(run.report, scale + "/Platform Rig/Platform/Jump Target/Player/Group", "totalWeight");
    EXPECT_EQ(ProbeValue(run.report, scale + "/Weight Text", "text"), WeightText(weight));
    float max = ReadJson("content/settings/Weighing Scale.json")["max"];
    // The README shows the middle grade: a third to two thirds of the scale's maximum.
    EXPECT_GT(weight, max / 3);
    // The bounds are strict because a weight exactly on a third or on two thirds takes the outer
    // grade.
    EXPECT_LT(weight, 2 * max / 3);
    EXPECT_EQ(ProbeValue(run.report, scale + "/Result Text", "text"), "GOOD!!");
    auto colour = ProbeValue(run.report, scale + "/Result Text", "color").get<std::vector<float>>();
    // The same yellow that goes with the middle grade in the placeholder test.
    const std::vector<float> yellow{1, 0.92156863f, 0.015686275f, 1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(colour[i], yellow[i], 1e-5);
}

}  // namespace
