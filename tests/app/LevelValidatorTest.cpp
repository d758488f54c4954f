// `--validate-levels` on the shipped levels and on a deliberately broken copy of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// An exit code of -1 stands for a process that did not exit by itself, for example one ended by a
// signal.
struct Validation {
    int exitCode = -1;
    std::string output;
};

// Runs the validator through the shell and returns what it printed on standard output. Standard
// error is dropped, so a finding must be in the listing to be seen by the tests.
Validation Validate(const fs::path& content) {
    // The listing goes beside the run, never into the content: the shipped content is checked too.
    const fs::path work = fc::test::FreshFolder("fc-validate-out");
    const fs::path out = work / "validate.txt";
    const std::string cmd = std::string("'") + FC_GAME_BINARY + "' --validate-levels --content '" + content.string() +
                            "' >'" + out.string() + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    std::stringstream text;
    // The unnamed file stream is closed before the folder is removed. An empty listing sets the
    // fail bit on text, but str() still returns an empty string.
    text << std::ifstream(out).rdbuf();
    fs::remove_all(work);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// Matches part of the output, so an expected line may stop before the end of the real message.
bool Says(const Validation& v, const std::string& line) { return v.output.find(line) != std::string::npos; }

// Gives each test its own copy of the content to damage. Scene() loads a file into memory,
// Object() and Component() find the part to change, and Save() writes the result back. Until
// Save() runs the validator still sees the intact files.
class BrokenLevels : public ::testing::Test {
protected:
    void SetUp() override {
        content = fc::test::FreshFolder("fc-validate");
        fs::copy(fc::test::SourcePath("content"), content, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(content); }

    // Parses a scene on first use and then returns the same document, so several changes to one
    // level add up. Elements of a std::map stay in place when others are added, which keeps
    // pointers into one scene valid while another is loaded.
    json& Scene(const std::string& name) {
        if (!scenes.count(name)) {
            std::ifstream in(content / "scenes" / (name + ".json"));
            scenes[name] = json::parse(in);
        }
        return scenes[name];
    }
    void Save() {
        for (auto& [name, doc] : scenes) std::ofstream(content / "scenes" / (name + ".json")) << doc.dump(1);
    }
    // An object by its path of names ("Finale/End/Juice Finale/Finish Line").
    static json* Object(json& scene, const std::string& path) {
        // Starts at the scene's top objects and goes down one list of children per name. An object
        // without children yields null, which iterates as empty, so a path that goes too deep ends
        // in nullptr.
        json* list = &scene["objects"];
        json* found = nullptr;
        std::stringstream parts(path);
        for (std::string name; std::getline(parts, name, '/');) {
            // Cleared for each name; otherwise an unmatched name would return its parent. Among
            // siblings with the same name the last one wins.
            found = nullptr;
            for (auto& o : *list)
                if (o["name"] == name) found = &o;
            if (!found) return nullptr;
            list = &(*found)["children"];
        }
        return found;
    }
    // Returns the first component of the type, or nullptr if either the object or the component is
    // missing. The pointer leads into the cached scene, so writing through it changes what Save()
    // stores.
    static json* Component(json& scene, const std::string& path, const std::string& type) {
        json* o = Object(scene, path);
        if (!o) return nullptr;
        for (auto& c : (*o)["components"])
            if (c["type"] == type) return &c;
        return nullptr;
    }

    fs::path content;
    std::map<std::string, json> scenes;
};

// Validates the shipped folder itself, not a copy. Warnings fail it as well as errors.
TEST(LevelValidation, EveryShippedLevelHasNoErrorAndIsFinishedByTheAutopilot) {
    Validation v = Validate(fc::test::SourcePath("content"));
    EXPECT_EQ(v.exitCode, 0) << v.output;
    EXPECT_TRUE(Says(v, "0 errors, 0 warnings")) << v.output;
    EXPECT_TRUE(Says(v, "Level 12: completed by the autopilot")) << v.output;
}

TEST_F(BrokenLevels, EachBreakIsAnErrorNamingTheSceneAndTheObject) {
    const std::string gate = "Course/Beat 02/Ground 0 [Straight] [Forward]/Object 1 [Gate] [Single]/Gate Apple (Add)";
    const std::string pickup =
        "Course/Beat 01/Ground 0 [Straight] [Forward]/Object 1 [Fruit] [Apple]/Fruit Collectible (Apple)";
    // A finish line without its target, a gate without settings, a pickup beside the track.
    json* finish = Component(Scene("Level 1"), "Finale/End/Juice Finale/Finish Line", "FinishlineTrigger");
    json* gateSettings = Component(Scene("Level 1"), gate, "Gate");
    json* loose = Object(Scene("Level 1"), pickup);
    ASSERT_TRUE(finish && gateSettings && loose);
    (*finish)["target"] = nullptr;
    (*gateSettings)["settings"] = nullptr;
    (*loose)["position"] = {12, 0, 0};
    // A scale without its platform; a crowd whose formation is short of its points.
    json* scale = Component(Scene("Level 2"), "Finale/End/Weighing Scale", "WeighingScale");
    json* formation = Object(Scene("Level 2"), "Player/Group/Formation");
    ASSERT_TRUE(scale && formation);
    (*scale)["platform"] = nullptr;
    json* spots = Object(Scene("Level 2"), "Finale/End/Weighing Scale/Platform Rig/Platform/Formation");
    ASSERT_TRUE(spots);
    (*spots)["children"].erase((*spots)["children"].begin() + 120, (*spots)["children"].end());
    (*formation)["children"].erase((*formation)["children"].begin() + 150, (*formation)["children"].end());
    // A track handler whose spline lost its points.
    json* spline = Component(Scene("Level 3"), "Track", "SplineComponent");
    ASSERT_TRUE(spline);
    (*spline)["points"] = json::array();
    // Gate numbers the panel cannot show: a gate's own and a double gate's side.
    const std::string times =
        "Course/Beat 09/Ground 0 [Straight] [Forward]/Object 1 [Gate] [Single]/Gate Apple (Multiply)";
    const std::string pair = "Course/Beat 04/Ground 0 [Straight] [Forward]/Object 1 [Gate] [Double]/Gate Double";
    json* huge = Component(Scene("Level 3"), times, "Gate");
    json* side = Component(Scene("Level 3"), pair, "GateDouble");
    ASSERT_TRUE(huge && side);
    (*huge)["overrideValue"] = true;
    (*huge)["value"] = 2147483647;
    (*side)["b"]["value"] = -1;
    (*side)["a"]["gate"] = nullptr;  // a required reference inside a field's own fields
    // A level that cannot be finished: its crowd never leaves the start.
    // A gate moved behind the scale's arrival: the crowd stops before it.
    json* late = Object(Scene("Level 6"), "Course/Beat 02");
    ASSERT_TRUE(late);
    json* scaleEnd = Object(Scene("Level 6"), "Finale/End");
    ASSERT_TRUE(scaleEnd);
    (*late)["position"] = (*scaleEnd)["position"];
    (*late)["position"][2] = (*late)["position"][2].get<double>() - 3;  // the track ends running up
    (*late)["rotation"] = (*scaleEnd)["rotation"];
    json* mover = Component(Scene("Level 4"), "Player", "SplineTrackPlayerMover");
    ASSERT_TRUE(mover);
    (*mover)["moveSpeed"] = 0;
    Save();

    Validation v = Validate(content);
    EXPECT_EQ(v.exitCode, 1) << v.output;
    for (const std::string& line : std::vector<std::string>{
             "error: Level 1: Finale/End/Juice Finale/Finish Line: FinishlineTrigger.target is missing",
             "error: Level 1: " + gate + ": Gate.settings is missing",
             "error: Level 1: " + pickup + ": a pickup off the track",
             "error: Level 2: Finale/End/Weighing Scale: WeighingScale.platform is missing",
             "error: Level 2: Player/Group: the crowd's formation has 150 points, fewer than the 200",
             "error: Level 2: Finale/End/Weighing Scale/Platform Rig/Platform/Formation: the scale's formation has "
             "120 points, fewer than the 200 the crowd can hold",
             "error: Level 3: Track: a track handler without its spline",
             "error: Level 3: " + times +
                 ": Gate.value must be from 0 to 999 (what the gate's panel can show), not "
                 "2147483647",
             "error: Level 3: " + pair + ": GateDouble.b.value must be from 0 to 999",
             "error: Level 3: " + pair + ": GateDouble.a.gate is missing (a gate of the pair that was never set)",
             "error: Level 4: (scene): the autopilot cannot finish the level (it never reached the end)",
             "error: Level 6: Course/Beat 02/Ground 0 [Straight] [Forward]/Object 1 [Gate] [Double]/Gate Double/"
             "Gate Apple (Add): a gate past the end of the run",
         })
        EXPECT_TRUE(Says(v, line)) << line << "\n" << v.output;
    // The levels left alone still pass.
    EXPECT_TRUE(Says(v, "Level 5: completed by the autopilot")) << v.output;
    EXPECT_FALSE(Says(v, "error: Level 5")) << v.output;
}

// The files are deleted directly and Save() is not called, since it would write back a scene that
// had been loaded. The settings still list both names.
TEST_F(BrokenLevels, AListedSceneThatIsMissingIsAnError) {
    fs::remove(content / "scenes/Level 7.json");
    fs::remove(content / "scenes/Environment 2.json");
    Validation v = Validate(content);
    EXPECT_EQ(v.exitCode, 1);
    EXPECT_TRUE(Says(v, "error: Level 7: (scene): the listed level scene does not exist")) << v.output;
    EXPECT_TRUE(Says(v, "error: Environment 2: (scene): the listed environment scene does not exist")) << v.output;
}

TEST_F(BrokenLevels, AnOddListedSceneOrAnEmptyListIsAnErrorNotAnAbort) {
    const std::string longName(300, 'S');
    fs::create_symlink("Loop.json", content / "scenes" / "Loop.json");
    json settings = json::parse(std::ifstream(content / "settings/Level.json"));
    settings["levels"] = {longName, "Loop"};
    std::ofstream(content / "settings/Level.json") << settings.dump(1);
    Validation v = Validate(content);
    EXPECT_EQ(v.exitCode, 1) << v.output;
    EXPECT_TRUE(Says(v, "error: " + longName + ": (scene): the listed level scene cannot be read (")) << v.output;
    EXPECT_TRUE(Says(v, "File name too long)")) << v.output;
    EXPECT_TRUE(Says(v, "error: Loop: (scene): the listed level scene cannot be read (")) << v.output;
    EXPECT_TRUE(Says(v, "Too many levels of symbolic links)")) << v.output;

    settings["levels"] = json::array();
    std::ofstream(content / "settings/Level.json") << settings.dump(1);
    v = Validate(content);
    EXPECT_EQ(v.exitCode, 1) << v.output;
    EXPECT_TRUE(Says(v, "error: settings/Level.json: /levels: no level is listed")) << v.output;
    EXPECT_TRUE(Says(v, "0 levels, 1 error")) << v.output;
}

}  // namespace
