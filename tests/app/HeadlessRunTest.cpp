#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "support/RunGame.h"
#include "support/TempContent.h"

using fc::test::RunGame;
using fc::test::SourcePath;

namespace {
// Takes the first log entry that contains the text, so a message logged again later does not
// change the answer. A text that never appears gives -1, which fails the checks below because they
// expect frame 1 or later.
int FirstFrameOf(const nlohmann::json& report, const std::string& text) {
    // The report is const here, so operator[] cannot add a missing key: the report must already
    // hold "log".
    for (auto& e : report["log"])
        if (e["text"].get<std::string>().find(text) != std::string::npos) return e["frame"].get<int>();
    return -1;
}
}  // namespace

TEST(HeadlessRun, ATinyContentRootProducesTheReport) {
    auto prefs = fc::test::FreshFolder("fc-prefs");
    auto run = RunGame("--content '" + SourcePath("tests/fixtures/hello") + "' --frames 90 --prefs '" + prefs.string() +
                       "' --input '" + SourcePath("tests/fixtures/hello/input.json") + "'");
    // Stops the test on a failed run, because the checks after it read fields out of the report.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& r = run.report;
    EXPECT_EQ(r["product"], "Fruit Crowd");
    EXPECT_EQ(r["frames"], 90);
    int hello = FirstFrameOf(r, "Loader says hello");
    int second = FirstFrameOf(r, "Second scene is here");
    EXPECT_EQ(hello, 1) << "the start scene completes loading at frame 1's start and its first-frame steps follow";
    // 0.5 s after the loader's first frame the second scene is asked for; it arrives a frame later.
    EXPECT_GT(second, hello + 29);
    // With hello at frame 1 the two bounds accept frames 31 to 34: half a second is 30 frames, and
    // the rest is room for the load to arrive.
    EXPECT_LT(second, hello + 34);
    EXPECT_EQ(r["scenes"], (nlohmann::json{"Loader", "Second"}));
    // The size is checked first, as the next lines index both probes.
    ASSERT_EQ(r["probes"].size(), 2u);
    EXPECT_EQ(r["probes"][0]["value"], (nlohmann::json{1.0, 2.0, 3.0}));
    EXPECT_EQ(r["probes"][1]["value"], "Second");
    EXPECT_TRUE(r["prefs"].is_object());
    std::filesystem::remove_all(prefs);
}

TEST(HeadlessRun, SameSeedAndInputGiveTheSameReport) {
    std::string args = "--content '" + SourcePath("tests/fixtures/hello") + "' --frames 40 --seed 7";
    auto a = RunGame(args + " --prefs '" + fc::test::FreshFolder("fc-prefs").string() + "'");
    auto b = RunGame(args + " --prefs '" + fc::test::FreshFolder("fc-prefs").string() + "'");
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.report, b.report);
}

#ifdef FC_HEADLESS_BINARY
// The build without a window plays the same game: a skip run through every level, then a run of
// the next one, gives the same report from both binaries, and neither warns about the meshes it
// has no need to draw.
TEST(HeadlessRun, BothBinariesWriteTheSameReportAndNoMeshWarnings) {
    auto dir = fc::test::FreshFolder("fc-both");
    std::ofstream(dir / "skip.json") << R"({"events": [
        {"at": 1.5, "key": "LeftShift", "held": true}, {"at": 1.5, "key": "Q", "held": true},
        {"at": 6.0, "key": "LeftShift", "held": false}, {"at": 7.0, "click": "Core:Canvas/Buttons/Play Button"}]})";
    const std::string args = "--frames 900 --seed 1 --input '" + (dir / "skip.json").string() + "'";
    auto windowed = RunGame(args);
    auto headless = RunGame(args, "", FC_HEADLESS_BINARY);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_GT(windowed.report["events"].size(), 12u) << "the chord skipped through the levels";
    for (const auto* run : {&windowed, &headless})
        for (const auto& e : run->report["log"])
            EXPECT_EQ(e["text"].get<std::string>().find("no built-in mesh"), std::string::npos) << e["text"];
    EXPECT_EQ(windowed.report, headless.report);
}
#endif

TEST(HeadlessRun, BadInputAndAMissingStartSceneAreClearErrors) {
    auto missing = RunGame("--content /nonexistent-content --frames 1");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.output.find("the content folder /nonexistent-content does not exist"), std::string::npos)
        << missing.output;
    // This folder exists, so the run gets past the check above and stops at the next one, the
    // start scene.
    auto noLoader = RunGame("--content '" + SourcePath("tests/fixtures") + "' --frames 1");
    EXPECT_NE(noLoader.exitCode, 0);
    EXPECT_NE(noLoader.output.find("no start scene 'Loader'"), std::string::npos) << noLoader.output;

    // A bad command line has its own exit code, 2.
    auto bad = RunGame("--content '" + SourcePath("tests/fixtures/hello") + "' --frames nope");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--frames needs a whole number"), std::string::npos) << bad.output;

    // An unwritable log is reported but does not fail the run: the exit code stays 0.
    auto noLog =
        RunGame("--content '" + SourcePath("tests/fixtures/hello") + "' --frames 1 --log /nonexistent-dir/x.log");
    EXPECT_EQ(noLog.exitCode, 0);
    EXPECT_NE(noLog.output.find("Cannot write the log to /nonexistent-dir/x.log (No such file or directory)"),
              std::string::npos)
        << noLog.output;
}

TEST(HeadlessRun, OddPathsAreOneLineErrorsNamingThePathNotAborts) {
    fc::test::TempContent loop, longStart;
    std::filesystem::create_directories(loop.path / "scenes");
    // A relative link target is resolved from the link's own folder, so "Loader.json" leads back
    // to the link and opening it fails with a loop error.
    std::filesystem::create_symlink("Loader.json", loop.path / "scenes/Loader.json");  // links to itself
    // 5000 characters exceed both Linux limits, 255 for one name and 4096 for a whole path.
    const std::string longName(5000, 'n');
    longStart.Write("settings/project.json", "{\"startScene\": \"" + longName + "\"}");
    struct Case {
        const char* what;
        std::string content;
        std::string expected;
    };
    // The first and last cases look for the system's reason, the middle one for the path that
    // could not be opened.
    const Case cases[] = {
        {"a content path longer than the system allows", "/tmp/" + std::string(5000, 'c'), "File name too long"},
        {"a start scene that is a loop of links", loop.path.string(), (loop.path / "scenes/Loader.json").string()},
        {"a start scene name longer than the system allows", longStart.path.string(), "File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = RunGame("--content '" + c.content + "' --frames 1");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        // Exactly one newline means one message: a second line, such as the text of an uncaught
        // exception, fails the case.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST(HeadlessRun, TheReportIsWrittenWhateverBytesTheLogHoldsAndAFailedWriteIsAnError) {
    // JSON text must be UTF-8, and nlohmann's dump() throws by default on a byte like this one.
    // The run therefore shows that the game copes with such bytes before it writes the report.
    auto prefs = fc::test::FreshFolder("fc-prefs-\xFF");  // a folder name that is not UTF-8
    std::ofstream(prefs / "prefs.json") << "not json";    // its warning names the folder
    const std::string hello = " --content '" + SourcePath("tests/fixtures/hello") + "' --frames 5";
    auto run = RunGame(hello + " --prefs '" + prefs.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    // The bytes EF BF BD are U+FFFD, the replacement character. The folder name must reach the log
    // with its FF byte turned into that character and the rest of the name intact.
    bool named = false;
    for (auto& e : run.report["log"])
        named |= e["text"].get<std::string>().find("fc-prefs-\xEF\xBF\xBD") != std::string::npos;
    EXPECT_TRUE(named) << run.report["log"].dump();
    std::filesystem::remove_all(prefs);

    auto errors = fc::test::FreshFolder("fc-full") / "stderr.txt";
    // Writes to /dev/full fail as if the disk were full, although opening it succeeds, so the
    // failure shows up only when the report is written out. The string in hello starts with a
    // space and can be appended as it is.
    const std::string full =
        std::string("'") + FC_GAME_BINARY + "' --headless" + hello + " --report /dev/full 2>'" + errors.string() + "'";
    // std::system returns a wait status, not the exit code, hence the two macros below: a process
    // killed by a signal must not pass as exit code 1.
    int status = std::system(full.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::ifstream in(errors);
    std::string said(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(said.find("cannot write the report to /dev/full"), std::string::npos) << said;
    std::filesystem::remove_all(errors.parent_path());
}

TEST(HeadlessRun, WithoutPrefsTheRunKeepsOffThePlayersSavedLevelAndRecordings) {
    // A home of its own, so the player's folder the run must leave alone is watched, not guessed.
    auto home = fc::test::FreshFolder("fc-home");
    auto work = fc::test::FreshFolder("fc-skip");
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before the game starts. Both keys are held from time 0.
    std::ofstream(work / "input.json") << R"({"events": [{"at": 0, "key": "LeftShift", "held": true},
                                                         {"at": 0, "key": "Q", "held": true}]})";
    // No --prefs is given, on purpose. The second argument sets the environment of the game, and
    // the data folder lies inside the home folder, so one look at home covers both places.
    auto run = RunGame(
        "--content '" + SourcePath("content") + "' --frames 200 --input '" + (work / "input.json").string() + "'",
        "HOME='" + home.string() + "' XDG_DATA_HOME='" + (home / "data").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Even an empty folder created under home fails this check.
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "something was written under the player's home";
    EXPECT_EQ(run.report["prefsTemporary"], true);
    // A missing "lvl" reads as 0 and fails too, so this also proves that something was saved.
    EXPECT_GT(run.report["prefs"].value("lvl", 0), 1) << "the skipped-to level was saved, in the temporary folder";
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(work);
}

TEST(HeadlessRun, CommandLineConventions) {
    const std::string hello = " --content '" + SourcePath("tests/fixtures/hello") + "'";
    // Both the accepted and the refused forms of --name=value are covered, and an unknown option.
    struct Case {
        const char* args;
        int exitCode;
        const char* says;  // one line of standard error, or empty
    } cases[] = {
        {"--frames=7 --seed=3", 0, ""},
        {"--frames=", 2, "fruitcrowd: --frames needs a whole number, not ''\n"},
        {"--stats=yes", 2, "fruitcrowd: --stats takes no value\n"},
        {"--bogus", 2, "fruitcrowd: unknown option '--bogus' (see --help)\n"},
    };
    for (const Case& c : cases) {
        auto run = RunGame(c.args + hello);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << ": " << run.output;
        // The whole output must equal the message, so extra lines fail. The successful case has an
        // empty string here and skips the comparison.
        if (*c.says) EXPECT_EQ(run.output, c.says) << c.args;
        if (c.exitCode == 0) EXPECT_EQ(run.report["frames"], 7) << c.args;
    }
    // --version and --help answer on standard output; the help lists the exit codes.
    auto out = fc::test::FreshFolder("fc-out");
    // With && the help runs only if --version succeeded, so a status of 0 vouches for both.
    std::string cmd = std::string("'") + FC_GAME_BINARY + "' --version >'" + (out / "v").string() + "' && '" +
                      FC_GAME_BINARY + "' --help >'" + (out / "h").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream v(out / "v"), h(out / "h");
    std::string version(std::istreambuf_iterator<char>(v), {}), help(std::istreambuf_iterator<char>(h), {});
    // rfind with position 0 can match only at the very start, which makes it a "starts with" test.
    EXPECT_EQ(version.rfind("fruitcrowd ", 0), 0u) << version;
    EXPECT_NE(help.find("3  no display"), std::string::npos) << help;
    std::filesystem::remove_all(out);
}

TEST(HeadlessRun, ProbesReadTheLevelStateTheWorldAndTheTransformAndAClickCarriesItsOwnFrame) {
    auto prefs = fc::test::FreshFolder("fc-prefs");
    auto work = fc::test::FreshFolder("fc-probes");
    using nlohmann::json;
    // nlohmann turns a braced list of key and value pairs into an object and other lists into
    // arrays, so the depth of the braces matters. The game is paused from 3 s to 4 s.
    json script = {{"events",
                    {{{"at", 2.0}, {"click", "Core:Canvas/Buttons/Play Button"}},
                     {{"at", 3.0}, {"timeScale", 0}},
                     {{"at", 4.0}, {"timeScale", 1}}}},
                   {"probes", json::array()}};
    // Empty names are left out of the probe instead of being sent as "". Without an object the
    // probe asks about the whole game, and with an object but no component it asks for a transform
    // field.
    auto probe = [&](double at, const std::string& object, const std::string& component, const std::string& field) {
        json p = {{"at", at}, {"field", field}};
        if (!object.empty()) p["object"] = object;
        if (!component.empty()) p["component"] = component;
        script["probes"].push_back(p);
    };
    // Read at 2.5 s, after the click at 2 s and before the pause at 3 s.
    for (const char* field : {"_level", "_levelIndex", "_environmentIndex", "_loaded"})
        probe(2.5, "Core:Level Manager", "LevelManager", field);
    for (const char* field : {"scenes", "prefs", "timeScale"}) probe(3.5, "", "", field);
    // Both readings fall inside the pause, near its two ends, so a player still moving would show
    // two different distances.
    probe(3.1, "Level 1:Player", "SplineTrackPlayerMover", "currentDistance");
    probe(3.9, "Level 1:Player", "SplineTrackPlayerMover", "currentDistance");
    probe(3.5, "Level 1:Player/Group", "", "localScale");
    probe(3.5, "Level 1:Player/Group", "", "localEulerAngles");
    // No such field exists: the answer must be a problem that lists the valid names, not a failed
    // run.
    probe(3.5, "", "", "weather");
    std::ofstream(work / "input.json") << script.dump(2);
    // 300 frames are 5 s, enough to pass the last event at 4 s.
    auto run = RunGame("--content '" + SourcePath("content") + "' --frames 300 --prefs '" + prefs.string() +
                       "' --input '" + (work / "input.json").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Keyed by field and time, because currentDistance is read twice. std::to_string gives
    // "3.100000" for 3.1 and the first three characters are kept, so probe times need one digit
    // before the point and one after.
    std::map<std::string, json> values;
    for (auto& p : run.report["probes"])
        values[p["field"].get<std::string>() + "@" + std::to_string(p["at"].get<double>()).substr(0, 3)] = p;
    EXPECT_EQ(values["_level@2.5"]["value"], 1);
    EXPECT_EQ(values["_levelIndex@2.5"]["value"], 0);
    EXPECT_EQ(values["_environmentIndex@2.5"]["value"], 0);
    EXPECT_EQ(values["_loaded@2.5"]["value"], true);
    EXPECT_EQ(values["scenes@3.5"]["value"], (json{"Core", "Level 1", "Environment 1"}));
    EXPECT_TRUE(values["prefs@3.5"]["value"].is_object());
    EXPECT_EQ(values["timeScale@3.5"]["value"], 0);
    // Stopped time: the player stands still while the time scale is 0.
    EXPECT_EQ(values["currentDistance@3.1"]["value"], values["currentDistance@3.9"]["value"]);
    // nlohmann compares integers and floating-point numbers by value, so 1 matches 1.0.
    EXPECT_EQ(values["localScale@3.5"]["value"], (json{1, 1, 1}));
    EXPECT_TRUE(values["localEulerAngles@3.5"]["value"].is_array());
    EXPECT_NE(values["weather@3.5"]["problem"].get<std::string>().find("scenes, prefs"), std::string::npos);
    // The click is applied at the start of the frame that begins at 2 s (frame 121), and the
    // events it raises carry that frame.
    ASSERT_GE(run.report["events"].size(), 2u);
    EXPECT_EQ(run.report["events"][1]["event"], "Started");
    // Two seconds are 120 whole frames, and counting starts at 1.
    EXPECT_EQ(run.report["events"][1]["frame"], 121);
    std::filesystem::remove_all(prefs);
    std::filesystem::remove_all(work);
}
