// The autopilot reads the course ahead: small levels built from command files in a copy of the
// content, each with one thing to read, played by the autopilot to their scale.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Beat fills in {n} and puts the resulting path in place of {s} in the slot commands.
const char* const kSection = "Course/Beat {n}/Ground 0 [Straight] [Forward]";

// The search goes on after the inserted text, so a replacement that contains the searched text
// does not loop. `from` must not be empty, as an empty string is found at every position and the
// loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One beat of the course: a section of one slot, then what `slot` says to make of it.
std::string Beat(int n, const std::string& slot) {
    // The order of the commands matters: Row/Start exists before startPoint refers to it, and the
    // object count is set before AddUnits makes the slot. The slot's own commands come last
    // because they address that new slot.
    std::string b = "Course/Beat " + std::to_string(n);
    std::string s = Replace(kSection, "{n}", std::to_string(n));
    return "create " + b + "\nadd " + b + ":SplineTrackObjectUnit\nset " + b +
           ":SplineTrackObjectUnit.updateObjectOnEnable=false\ncreate " + b + "/Row\ncreate " + b + "/Row/Start\nadd " +
           b + "/Row:GroundObject\nset " + b + "/Row:GroundObject.startPoint=" + b + "/Row/Start\nset " + s +
           ":GroundObject.startDistance=0\nset " + s + ":GroundObject.spacing=0\nset " + s +
           ":GroundObject.objectCount=1\ncommand " + s + ":AddUnits\n" + Replace(slot, "{s}", s) + "\n";
}

// `a` and `b` are the inner members of a JSON object, without braces; the braces and the reference
// to the gate object are added here. The slot's name follows its settings, so each command uses
// the name the one before it left: [Fruit] [Apple], then [Gate] [Single], then [Gate] [Double].
// Apply has to run before the last two lines, which address the Gate Double object inside the
// slot.
std::string DoubleGate(const std::string& a, const std::string& b) {
    const std::string slot = "{s}/Object 1 [Gate] [Double]";
    const std::string pair = slot + "/Gate Double";
    return "set {s}/Object 1 [Fruit] [Apple]:GroundObjectUnit.slotType=\"Gate\"\nset {s}/Object 1 [Gate] "
           "[Single]:GroundObjectUnit.gate=\"Double\"\ncommand " +
           slot + ":Apply\nset " + pair + ":GateDouble.a={\"gate\": \"" + pair + "/Gate A\", " + a + "}\nset " + pair +
           ":GateDouble.b={\"gate\": \"" + pair + "/Gate B\", " + b + "}";
}

// The gate's name changes with its operation: LoneGate("Subtract", 3) sets the operation on "Gate"
// and then finds the same object as "Gate Apple (Subtract)". The value is set together with
// overrideValue.
std::string LoneGate(const std::string& op, int value) {
    const std::string slot = "{s}/Object 1 [Gate] [Single]";
    return "set {s}/Object 1 [Fruit] [Apple]:GroundObjectUnit.slotType=\"Gate\"\ncommand " + slot + ":Apply\nset " +
           slot + "/Gate:Gate.operation=\"" + op + "\"\nset " + slot + "/Gate Apple (" + op +
           "):Gate.overrideValue=true\nset " + slot + "/Gate Apple (" + op + "):Gate.value=" + std::to_string(value);
}

// Switching the slot to an obstacle names it [HammerLeft] first, so the second command addresses
// that name whichever tool is asked for. Apply then uses the name with the chosen tool.
std::string Tool(const std::string& tool) {
    return "set {s}/Object 1 [Fruit] [Apple]:GroundObjectUnit.slotType=\"Obstacle\"\nset {s}/Object 1 [Obstacle] "
           "[HammerLeft]:GroundObjectUnit.obstacle=\"" +
           tool + "\"\ncommand {s}/Object 1 [Obstacle] [" + tool + "]:Apply";
}

// The slot starts as an apple, so no type has to be set. Apply comes first because the placement
// belongs to the collectible inside the slot.
std::string Pickup(const std::string& side) {
    return "command {s}/Object 1 [Fruit] [Apple]:Apply\nset {s}/Object 1 [Fruit] [Apple]/Fruit Collectible "
           "(Apple):FruitCollectible.placement=\"" +
           side + "\"";
}

// A straight track of 120 m with the beats every 12 m from 20 m on, a scale at its end.
std::string LevelScript(const std::vector<std::string>& beats) {
    // The segment length is set before the points are made, so that MoveUp lays out 120 m. Four
    // beats then stand at 20, 32, 44 and 56 m, well before the scale.
    std::string s =
        "create Track\nadd Track:SplineTrackHandler\ncreate Track/Ground\nadd Track/Ground:SplineGroundRenderer\n"
        "set Track/Ground:SplineMesh.channels=[{\"name\": \"Ground\", \"mesh\": \"cube\", \"clipFrom\": 0, \"clipTo\": "
        "0}]\nset Track:SplineTrackCreator.nextSegmentDistance=120\ncommand Track:CreateInitialPoint\n"
        "command Track:MoveUp\ncreate Course\nadd Course:SplinePositioner\nset Course:SplinePositioner.spline=Track\n"
        "add Course:SplineTrackObjectPlacer\nset Course:SplineTrackObjectPlacer.startDistance=20\n"
        "set Course:SplineTrackObjectPlacer.gap=12\n";
    // Beats are numbered from 1, so the first entry becomes "Course/Beat 1".
    for (size_t i = 0; i < beats.size(); ++i) s += Beat(static_cast<int>(i) + 1, beats[i]);
    // Spline and positioner are given to the placer only after the beats exist, and Refresh
    // follows, so it finds them all. The scale's start distance of 100000 lies far beyond the 120
    // m track, which puts it at the end. The closing save is what writes the level, as the command
    // line that runs this script has no save of its own.
    s +=
        "set Course:SplineTrackObjectPlacer.spline=Track\nset Course:SplineTrackObjectPlacer.positioner=Course\n"
        "command Course:Refresh\ncreate Finale\nadd Finale:SplinePositioner\nset Finale:SplinePositioner.spline=Track\n"
        "add Finale:SplineTrackObjectPlacer\nset Finale:SplineTrackObjectPlacer.startDistance=100000\n"
        "create Finale/End\nadd Finale/End:SplineTrackObjectUnit\nset "
        "Finale/End:SplineTrackObjectUnit.updateObjectOnEnable=false\n"
        "create Finale/End/Weighing Scale=templates/Weighing Scale.json\n"
        "set Finale/End/Weighing Scale:Transform.position=[0, 0, -8]\n"
        "set Finale:SplineTrackObjectPlacer.spline=Track\nset Finale:SplineTrackObjectPlacer.positioner=Finale\n"
        "command Finale:Refresh\ncreate Player=templates/Player.json\n"
        "set Player:SplineTrackPlayerMover.overrideSettings=false\nset Player:SplineTrackPlayerMover.moveSpeed=6\n"
        "save\n";
    return s;
}

// One level to build and play; the name is shown when its checks fail.
struct Case {
    const char* name;
    std::vector<std::string> beats;
    int crowd;  // the autopilot's crowd at the scale
};

TEST(Autopilot, ReadsTheCourseAheadAsAGoodPlayerWould) {
    const auto gate = [](const char* fruit, const char* op, int value) {
        return std::string("\"fruit\": \"") + fruit + "\", \"operation\": \"" + op +
               "\", \"overrideValue\": true, \"value\": " + std::to_string(value);
    };
    const std::string add1 = gate("Apple", "Add", 1), add5 = gate("Apple", "Add", 5);
    const std::string less1 = gate("Apple", "Subtract", 1), times3 = gate("All", "Multiply", 3);
    const std::string half = gate("Apple", "Divide", 2);
    const Case cases[] = {
        {"the richer gate on the right", {DoubleGate(less1, add5)}, 6},
        {"the richer gate on the left", {DoubleGate(add5, less1)}, 6},
        // A pair is a choice even between two gains: the richer one, not both.
        {"of two gains the richer is taken", {DoubleGate(add1, add5)}, 6},
        // Four apples: x3 gives 12, /2 gives 2.
        {"a product beats a loss", {Pickup("Left"), Pickup("Right"), Pickup("Left"), DoubleGate(half, times3)}, 12},
        // A lone red gate would take the only apple: it is passed by.
        {"a lone losing gate is passed by", {LoneGate("Subtract", 3)}, 1},
        {"pickups on either side are fetched", {Pickup("Left"), Pickup("Right"), Pickup("Left")}, 4},
        {"the tools' halves are left to them",
         {DoubleGate(less1, add5), Tool("HammerLeft"), Tool("KnifeRight"), Tool("GraterLeft")},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path content = fc::test::FreshFolder("fc-autopilot");
        fs::copy(fc::test::SourcePath("content"), content, fs::copy_options::recursive);
        for (const auto& e : fs::directory_iterator(content / "scenes"))
            if (e.path().filename().string().rfind("Level ", 0) == 0) fs::remove(e.path());
        std::ofstream(content / "settings/Level.json")
            << R"({"type": "LevelSettings", "coreScenes": ["Core"], "levels": ["Level 1"],
                  "environments": ["Environment 1"], "skipCodeA": "LeftShift", "skipCodeB": "Q"})";
        std::ofstream(content / "level.edit") << LevelScript(c.beats);
        const std::string out = (content / "edit.txt").string();
        const std::string cmd = std::string("'") + FC_GAME_BINARY + "' --content '" + content.string() +
                                "' --edit 'Level 1' --new --script '" + (content / "level.edit").string() + "' >'" +
                                out + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(out).rdbuf();
        fc::test::GameRun run = fc::test::RunGame("--content '" + content.string() + "' --autopilot");
        fs::remove_all(content);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const json& a = run.report["autopilot"];
        EXPECT_TRUE(a["completed"].get<bool>()) << a.dump();
        EXPECT_EQ(a["crowd"], c.crowd) << a.dump();
    }
}

}  // namespace
