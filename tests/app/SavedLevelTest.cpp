// The first level saved by the edit mode reads like the hand-written file and plays the same.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include "support/RunGame.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Measures the layout of a scene file, which a comparison of parsed JSON would not show.
struct Text {
    int lines = 0;
    int loneNumbers = 0;  // lines holding one number of a list
};
Text Read(const fs::path& p) {
    std::ifstream in(p);
    Text t;
    for (std::string line; std::getline(in, line);) {
        ++t.lines;
        size_t first = line.find_first_not_of(' ');
        // A line such as "0.5," counts, while one that starts with a quote or a bracket does not.
        // The cast is needed because isdigit is undefined for negative char values.
        if (first != std::string::npos && (std::isdigit(static_cast<unsigned char>(line[first])) || line[first] == '-'))
            ++t.loneNumbers;
    }
    return t;
}

// Plays a fixed script with a fixed seed and new prefs, so the content folder is the only input
// meant to differ between two calls.
json Play(const fs::path& content, const fs::path& work) {
    json script = {{"events",
                    {{{"at", 2.0}, {"click", "Core:Canvas/Buttons/Play Button"}},
                     {{"at", 3.0}, {"axis", "Horizontal"}, {"value", -0.6}},
                     {{"at", 5.0}, {"axis", "Horizontal"}, {"value", 0.8}}}},
                   {"probes", json::array()}};
    // One reading comes before the click at 2 s, one after each steering change, and one near the
    // end of the 10 s run.
    for (double at : {1.9, 4.0, 6.0, 9.5}) {
        script["probes"].push_back({{"at", at}, {"object", "Level 1:Player"}, {"field", "position"}});
        script["probes"].push_back(
            {{"at", at}, {"object", "Level 1:Player/Group"}, {"component", "GroupManager"}, {"field", "fruitCount"}});
    }
    std::ofstream(work / "input.json") << script.dump(2);
    auto prefs = fc::test::FreshFolder("fc-prefs");
    auto run = fc::test::RunGame("--content '" + content.string() + "' --frames 600 --seed 3 --prefs '" +
                                 prefs.string() + "' --input '" + (work / "input.json").string() + "'");
    fs::remove_all(prefs);
    // An ASSERT cannot be used in a function that returns a value, so the report is returned even
    // after a failure.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.report;
}

}  // namespace

TEST(SavedLevel, LevelOneSavedByTheEditModeStaysCloseToTheHandWrittenFileAndPlaysTheSame) {
    auto work = fc::test::FreshFolder("fc-saved-level");
    const fs::path original = fc::test::SourcePath("content");
    const fs::path copy = work / "content";
    fs::copy(original, copy, fs::copy_options::recursive);
    // The edit mode works on the copy, leaving the hand-written file for comparison.
    std::string cmd = std::string("'") + FC_GAME_BINARY + "' --content '" + copy.string() +
                      "' --edit 'Level 1' --save >'" + (work / "edit.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    // Never longer than the file it came from: defaults left out, short lists on one line.
    const Text handWritten = Read(original / "scenes" / "Level 1.json");
    const Text saved = Read(copy / "scenes" / "Level 1.json");
    // Up to five extra lines are accepted.
    EXPECT_LE(saved.lines, handWritten.lines + 5);
    EXPECT_EQ(saved.loneNumbers, 0);

    json a = Play(original, work);
    json b = Play(copy, work);
    EXPECT_EQ(a["events"], b["events"]);
    EXPECT_EQ(a["probes"], b["probes"]);
    EXPECT_EQ(a["log"], b["log"]);
    // Two empty lists would also be equal, so this makes sure that something was compared.
    EXPECT_FALSE(a["probes"].empty());
    fs::remove_all(work);
}
