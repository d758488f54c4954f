#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "support/RunGame.h"

namespace {
// Runs the game binary in edit mode on a copy of the tiny content root.
struct EditRun {
    int exitCode;
    std::string output;
};

class EditMode : public ::testing::Test {
protected:
    void SetUp() override {
        content = fc::test::FreshFolder("fc-edit");
        std::filesystem::copy(fc::test::SourcePath("tests/fixtures/hello"), content,
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(content); }
    EditRun Edit(const std::string& args) {
        // The output file lies beside the scenes folder, not in it, so it does not show up when a
        // test lists the scenes.
        auto out = content / "out.txt";
        std::string cmd = std::string("'") + FC_GAME_BINARY + "' --content '" + content.string() + "' " + args + " >'" +
                          out.string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(out);
        // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives
        // as 256. The -1 for an abnormal end equals no code the tests expect.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
    }
    // A missing or broken file makes parse throw, which fails the test.
    nlohmann::json Scene(const std::string& name) {
        std::ifstream in(content / "scenes" / (name + ".json"));
        return nlohmann::json::parse(in);
    }
    std::filesystem::path content;
};
}  // namespace

TEST_F(EditMode, AFieldEditIsSavedAndTheRestOfTheSceneKept) {
    // The inner double quotes belong to the value, which is a JSON string; the single quotes carry
    // them through the shell.
    auto run = Edit("--edit Second --set 'Marker:LogOnFirstFrame.message=\"Edited\"' --save-as Third");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto third = Scene("Third");
    EXPECT_EQ(third["objects"][0]["components"][0]["message"], "Edited");
    EXPECT_EQ(third["objects"][0]["position"], (nlohmann::json{1.0, 2.0, 3.0}));
    EXPECT_EQ(run.output.find("Second scene is here"), std::string::npos) << "no play steps run in edit mode";
}

TEST_F(EditMode, AWrongEditFailsNamesThePlaceAndSavesNothing) {
    auto before = Scene("Second");
    auto run = Edit("--edit Second --set 'Marker:LogOnFirstFrame.mesage=1' --save");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("/mesage: unknown field"), std::string::npos) << run.output;
    EXPECT_EQ(Scene("Second"), before);

    auto missing = Edit("--edit Second --command 'Nobody:Build'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("no object 'Nobody'"), std::string::npos) << missing.output;

    // One error, one line: a scene that is not there, one whose file does not load, a refused
    // step, and a command file that is missing or not understood.
    std::ofstream(content / "scenes" / "Broken.json") << "{\"objects\": [";
    std::ofstream(content / "garbled.edit") << "create Sign\nfly Sign\n";
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--edit Nope --print", "Nope"},
        {"--edit Broken --print", "Broken"},
        {"--edit Second --set 'Marker:LogOnFirstFrame.mesage=1' --save", "/mesage: unknown field; nothing was saved"},
        {"--edit Second --script '" + (content / "garbled.edit").string() + "' --save", "garbled.edit:2"},
    };
    for (const Case& c : cases) {
        auto run = Edit(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST_F(EditMode, ACommandFileBuildsANewSceneAndAFailedOneSavesNothing) {
    // The file ends with its own save, so the command line needs none.
    std::ofstream(content / "build.edit") << "create Sign\n"
                                             "add Sign:LogOnFirstFrame\n"
                                             "set Sign:LogOnFirstFrame.message=\"Made by a script\"\n"
                                             "save\n";
    auto run = Edit("--edit Fresh --new --script '" + (content / "build.edit").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Scene("Fresh")["objects"][0]["components"][0]["message"], "Made by a script");

    // Relies on the run above having saved Fresh.
    auto again = Edit("--edit Fresh --new --save");
    EXPECT_EQ(again.exitCode, 1) << "an existing scene is never started afresh";

    // The rename and the save come before the line that fails. The error names Board, so the
    // rename had taken effect in the session, while the file on disk must still say Sign.
    std::ofstream(content / "broken.edit") << "rename Sign=Board\nsave\nset Board:LogOnFirstFrame.mesage=1\n";
    auto broken = Edit("--edit Fresh --script '" + (content / "broken.edit").string() + "'");
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("broken.edit:3"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("Board:LogOnFirstFrame: /mesage: unknown field"), std::string::npos) << broken.output;
    EXPECT_EQ(Scene("Fresh")["objects"][0]["name"], "Sign") << "the save before the failure was not written";
}

TEST_F(EditMode, SaveAsRefusesNamesThatAreNoSceneNamesAndTakesLongLegalOnes) {
    auto before = Scene("Second");
    const std::pair<const char*, const char*> refused[] = {
        {"''", "a scene name may not be empty"},
        {".", "is only dots"},
        {"..", "is only dots"},
        {"Loader.json", "ends in .json"},
        {"' '", "is only blanks"},
        {"'Two\nLines'", "holds a control character"},
        {"'Fr\xFC"
         "chte'",
         "is not UTF-8 text"},
    };
    for (auto [name, message] : refused) {
        auto run = Edit(std::string("--edit Second --save-as ") + name);
        EXPECT_NE(run.exitCode, 0) << name;
        EXPECT_NE(run.output.find(message), std::string::npos) << name << ": " << run.output;
    }
    EXPECT_EQ(Scene("Second"), before);
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(content / "scenes")) files.push_back(e.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Loader.json", "Second.json"}));

    const std::string longest(255 - 5, 'L');  // the longest name a file of the folder may have
    auto run = Edit("--edit Second --save-as " + longest);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Scene(longest)["objects"][0]["name"], before["objects"][0]["name"]);
}

// A gate's number is what its panel can show: three digits at most, never below 0.
TEST_F(EditMode, AGateValueThePanelCannotShowIsRefused) {
    std::ofstream(content / "gate.edit") << "create Gate\nadd Gate:Gate\nadd Gate:GateDouble\n";
    struct Case {
        const char* set;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"Gate:Gate.value=999", 0, ""},
        {"Gate:Gate.value=0", 0, ""},
        {"Gate:Gate.value=1000", 1, "Gate.value must be from 0 to 999 (what the gate's panel can show), not 1000"},
        {"Gate:Gate.value=2147483647", 1, "not 2147483647"},
        {"Gate:Gate.value=-1", 1, "not -1"},
        {"Gate:GateDouble.a={\"value\": 5000}", 1, "GateDouble.a.value must be from 0 to 999"},
    };
    for (const Case& c : cases) {
        auto run = Edit("--edit Gated --new --script '" + (content / "gate.edit").string() + "' --set '" + c.set +
                        "' --save-as Gated");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.set << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.set << ": " << run.output;
        EXPECT_EQ(std::filesystem::exists(content / "scenes" / "Gated.json"), c.exitCode == 0) << c.set;
        std::filesystem::remove(content / "scenes" / "Gated.json");
    }
}

// A name too long for the file system or a scene file that is a loop of links: one line, exit 1.
TEST_F(EditMode, AnOddSceneFileIsOneLineNamingIt) {
    const std::string longName(300, 'S');
    std::filesystem::create_symlink("Loop.json", content / "scenes" / "Loop.json");
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--edit " + longName + " --print", "File name too long"},
        {"--edit " + longName + " --new --save", "File name too long"},
        {"--edit Loop --print", "Too many levels of symbolic links"},
        {"--edit Loop --new --save", "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        auto run = Edit(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.args.substr(7, 4)), std::string::npos) << "names the scene: " << run.output;
    }
}

// A name in another encoding than UTF-8 can never be written into a scene file: the step that
// brings it is refused, in one line naming where it stands, and nothing is saved.
TEST_F(EditMode, ANameThatIsNotUtf8IsRefusedWhereItComesIn) {
    const std::string latin1 =
        "Fr\xFC"
        "chte";
    std::ofstream(content / "latin1.edit") << "create Board\nrename Board=" << latin1 << "\nsave\n";
    auto before = Scene("Second");
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--edit Second --create '" + latin1 + "' --save", "the name 'Fr\\xFCchte' is not UTF-8 text"},
        {"--edit Second --rename 'Marker=" + latin1 + "' --save", "the name 'Fr\\xFCchte' is not UTF-8 text"},
        {"--edit Second --set 'Marker:LogOnFirstFrame.message=" + latin1 + "' --save", "is not UTF-8 text"},
        {"--edit Second --script '" + (content / "latin1.edit").string() + "'", "latin1.edit:2"},
    };
    for (const Case& c : cases) {
        auto run = Edit(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("nothing was saved"), std::string::npos) << run.output;
        EXPECT_EQ(Scene("Second"), before);
    }
}

// A script is a regular file of a person's size: a folder, a device or a missing file is a wrong
// command line, said in one line, and nothing runs or is saved.
TEST_F(EditMode, AScriptThatIsNoRegularFileIsAWrongCommandLine) {
    auto before = Scene("Second");
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--edit Second --script '" + content.string() + "' --save", "it is a folder, not a file"},
        {"--edit Second --script /dev/zero --save", "it is not a regular file"},
        {"--edit Second --script '" + (content / "missing.edit").string() + "' --save",
         "missing.edit' cannot be read: there is no such file"},
        {"--edit Second --editor-script '" + content.string() + "'", "it is a folder, not a file"},
        {"--edit Second --editor-script /dev/zero", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        auto run = Edit(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(Scene("Second"), before);
    }
}
