// Every input kept from fuzzing (tests/fixtures/fuzz/<target>/) runs through its target again
// in the normal build: what once crashed, leaked or misbehaved stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

using Target = std::function<std::string(const uint8_t*, size_t)>;

void RunKeptInputs(const std::string& folder, const Target& target) {
    const fs::path dir = fs::path(FC_SOURCE_DIR) / "tests/fixtures/fuzz" / folder;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string input = bytes.str();
        EXPECT_EQ(target(reinterpret_cast<const uint8_t*>(input.data()), input.size()), "") << entry.path().filename();
    }
}

}  // namespace

TEST(FuzzFindings, PreferencesFilesRoundTrip) { RunKeptInputs("preferences", fc::fuzz::PreferencesTarget); }
TEST(FuzzFindings, InputScriptsAreReadOrRefused) { RunKeptInputs("inputscript", fc::fuzz::InputScriptTarget); }
TEST(FuzzFindings, ScenesTemplatesAndSettingsLoadAndStep) { RunKeptInputs("content", fc::fuzz::ContentTarget); }
TEST(FuzzFindings, CourseElementsAheadOfTheCrowdKeepItWhole) {
    RunKeptInputs("courseelement", fc::fuzz::CourseElementTarget);
}
TEST(FuzzFindings, CommandFilesSaveWhatLoadsBack) { RunKeptInputs("editscript", fc::fuzz::EditScriptTarget); }
TEST(FuzzFindings, TheOutboxLosesNothingAndReusesNoId) { RunKeptInputs("outbox", fc::fuzz::OutboxTarget); }
