// The level editor's window under a virtual display, driven by an editor script as a designer's
// hands would drive it: a click in the viewport selects a gate, its value is typed into the
// properties panel and saved; play in the editor runs and comes back to the edited state; closing with
// unsaved changes asks first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "render/Image.h"

using namespace fc::render;
namespace fs = std::filesystem;

namespace {

// The program under test, taken from the build tree; SetUp skips the tests when it has not been
// built.
const fs::path kGame = fs::path(FC_BINARY_DIR) / "app" / "fruitcrowd";

// Gives the text that goes before the game's command: nothing when DISPLAY is set, an xvfb-run
// call when it is unset or empty, or the marker "none" when there is no way to open a window. The
// xvfb-run text ends in a space because Edit puts the quoted program directly after it.
std::string Launcher() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return "";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return "none";
    return "xvfb-run -a -s '-screen 0 1280x720x24' ";
}

// Binary mode keeps the bytes as they are, which the unchanged-file checks below rely on. A file
// that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An object of a scene file by the names of its path.
const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& path) {
    // Each call takes one name off the front: for "A/B/C" it finds A in this list, then looks for
    // "B/C" among A's children. Without a slash, substr takes the whole path as the name.
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& o : objects)
        if (o.value("name", "") == head) {
            if (slash == std::string::npos) return &o;
            // The first object with the right name decides. If the rest of the path is not below
            // it, a later sibling of the same name is not tried.
            return o.contains("children") ? FindObject(o["children"], path.substr(slash + 1)) : nullptr;
        }
    return nullptr;
}

// The first gate of a scene file, depth first: its path, and its parent's path.
bool FirstGate(const nlohmann::json& objects, const std::string& at, std::string& path, std::string& parent) {
    // An object is checked before its children, and its whole subtree before its next sibling. The
    // two results are written only when a gate is found, and parent is empty for a gate among the
    // root objects.
    for (const auto& o : objects) {
        std::string here = at.empty() ? o.value("name", "") : at + "/" + o.value("name", "");
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Gate") {
                path = here;
                parent = at;
                return true;
            }
        if (o.contains("children") && FirstGate(o["children"], here, path, parent)) return true;
    }
    return false;
}

// The Gate values of the children of `parent`.
std::vector<int> GateValues(const nlohmann::json& scene, const std::string& parent) {
    // Values come in file order, and a gate stored without a value counts as 10. An unknown
    // parent, or one without children, gives an empty list.
    std::vector<int> out;
    const nlohmann::json* p = FindObject(scene["objects"], parent);
    if (!p || !p->contains("children")) return out;
    for (const auto& child : (*p)["children"])
        for (const auto& c : child.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Gate") out.push_back(c.value("value", 10));
    return out;
}

// The track's top in the sun: cream with orange chevrons (materials/Ground.json).
int TrackPixels(const Image& img) {
    int n = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        n += std::abs(img.rgba[i] - 245) <= 40 && std::abs(img.rgba[i + 1] - 205) <= 40 &&
             std::abs(img.rgba[i + 2] - 140) <= 40;
    return n;
}

// Each test runs the real program as a child process on its own copy of the content. The test and
// the editor meet only through files and the exit code: a script goes in, and a log, screenshots
// and the scene file come back.
class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame)) GTEST_SKIP() << "no game binary at " << kGame;
        launcher = Launcher();
        if (launcher == "none") GTEST_SKIP() << "no display and no xvfb-run";
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("fc_editor_window_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // A copy of the content: the editor saves into it.
        fs::copy(fs::path(FC_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
        // The gate's path is looked up in the scene instead of being written into the tests, so
        // they survive renamed objects in the level.
        level = dir / "content/scenes/Level 1.json";
        ASSERT_TRUE(FirstGate(nlohmann::json::parse(Read(level))["objects"], "", gate, gateParent))
            << "Level 1 has no gate";
    }
    void TearDown() override {
        // dir is still empty when SetUp skipped before choosing a folder, and then there is
        // nothing to remove.
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Runs one editor session and blocks until it ends. It returns the exit code, or -1 if the
    // shell did not exit normally, and puts the session's standard output and error into output.
    // The paths stand in single quotes, so they must not contain one themselves.
    int Edit(const std::string& script, std::string& output) {
        fs::path file = dir / "script.json", log = dir / "editor.log";
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before the command starts.
        std::ofstream(file) << script;
        std::string command = launcher + "'" + kGame.string() + "' --content '" + (dir / "content").string() +
                              "' --edit 'Level 1' --editor-script '" + file.string() + "' >'" + log.string() + "' 2>&1";
        int status = std::system(command.c_str());
        output = Read(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A function that returns a value cannot use ASSERT_TRUE, so a failed read is recorded and the
    // image is still returned; callers check Empty() before using it.
    Image Shot(const std::string& name) {
        Image img;
        std::string error;
        EXPECT_TRUE(ReadPng((dir / name).string(), img, error)) << error;
        return img;
    }
    std::string launcher;
    fs::path dir, level;
    std::string gate, gateParent;
};

TEST_F(EditorWindow, AClickSelectsAGateItsValueIsTypedInThePropertiesPanelAndSaved) {
    std::string shot = (dir / "edited.png").string();
    std::string output;
    // The gate's path is pasted into the JSON text unescaped, so it must not hold quotes or
    // backslashes. Ctrl+A comes before the typing so that 7 replaces the old value instead of
    // being added to it, and the save comes before the close so that no question about unsaved
    // changes appears.
    int rc = Edit(R"({"steps": [
        {"frame": 3, "clickObject": ")" +
                      gate + R"("},
        {"frame": 6, "expectSelected": ")" +
                      gate + R"("},
        {"frame": 8, "clickWidget": "Gate.value@left"},
        {"frame": 11, "key": "ctrl+a"},
        {"frame": 13, "type": "7"},
        {"frame": 14, "key": "return"},
        {"frame": 17, "expectStatus": "Changed Gate.value"},
        {"frame": 18, "screenshot": ")" +
                      shot + R"("},
        {"frame": 19, "key": "ctrl+s"},
        {"frame": 21, "expectStatus": "Saved"},
        {"frame": 22, "close": true}]})",
                  output);
    ASSERT_EQ(rc, 0) << output;
    // The gate (which its editor validation may have renamed) holds the typed value in the file.
    std::vector<int> before =
        GateValues(nlohmann::json::parse(Read(fs::path(FC_SOURCE_DIR) / "content/scenes/Level 1.json")), gateParent);
    // The old values are read from the source tree, because the copy at level has been saved over
    // by now.
    std::vector<int> after = GateValues(nlohmann::json::parse(Read(level)), gateParent);
    // Equal counts show that the save neither dropped nor added a gate under this parent.
    ASSERT_EQ(after.size(), before.size());
    ASSERT_FALSE(after.empty());
    // Index 0 is the edited gate: FirstGate stops at the first gate in file order, so no sibling
    // before it can hold one.
    EXPECT_EQ(after[0], 7);
    Image img = Shot("edited.png");
    ASSERT_FALSE(img.Empty());
    // One pixel in 40 has to show the track colour; for a 1280x720 image that is more than 23040
    // pixels.
    EXPECT_GT(TrackPixels(img), img.width * img.height / 40) << "the viewport does not show the track";
}

TEST_F(EditorWindow, PlayComesBackToTheEditedStateAndClosingAsksAboutUnsavedChanges) {
    const std::string before = Read(level);
    std::string output;
    // The duplicate is expected beside the original with " (1)" after its name, so "A/B" gives
    // "A/B (1)".
    std::string copy = gate + " (1)";
    // GATE, COPY and SHOT are placeholders filled in below. Duplicating and dragging leave unsaved
    // changes before play starts; after escape the copy must still be selected, and closing then
    // needs the click on Discard.
    std::string script = R"js({"steps": [
        {"frame": 3, "clickObject": "GATE"},
        {"frame": 5, "key": "ctrl+d"},
        {"frame": 7, "expectSelected": "COPY"},
        {"frame": 8, "dragObject": {"object": "COPY", "by": [60, 0]}},
        {"frame": 20, "expectStatus": "Moved"},
        {"frame": 22, "clickWidget": "toolbar.Play"},
        {"frame": 25, "expectStatus": "Playing"},
        {"frame": 200, "screenshot": "SHOT"},
        {"frame": 202, "key": "escape"},
        {"frame": 205, "expectSelected": "COPY"},
        {"frame": 207, "close": true},
        {"frame": 210, "clickWidget": "close.Discard"}]})js";
    // Replaces until the key no longer occurs, so a value must not contain its own key or the loop
    // would not end. Nor may it contain a key that is filled in later.
    auto put = [&](const std::string& key, const std::string& value) {
        for (size_t at; (at = script.find(key)) != std::string::npos;) script.replace(at, key.size(), value);
    };
    put("GATE", gate);
    put("COPY", copy);
    put("SHOT", (dir / "playing.png").string());
    int rc = Edit(script, output);
    ASSERT_EQ(rc, 0) << output;
    // The session changed the scene but never saved it, so the file must match byte for byte.
    EXPECT_EQ(Read(level), before) << "closing without saving wrote the scene";
    Image playing = Shot("playing.png");
    ASSERT_FALSE(playing.Empty());
    // This asks for one pixel in 20, twice the share expected of the edit view.
    EXPECT_GT(TrackPixels(playing), playing.width * playing.height / 20) << "play in the editor shows no track";
}

// The click on the locked MoveUp should change nothing, so a single undo after MoveRight has to be
// enough to get back to the saved scene. The script has no step that answers a question on
// closing.
TEST_F(EditorWindow, ThePadRunsAnUnlockedCommandAndAnUndoLeavesNothingToSave) {
    const std::string before = Read(level);
    std::string output;
    // The level's track runs to the right at its end: MoveUp is locked, MoveRight is not.
    int rc = Edit(R"({"steps": [
        {"frame": 3, "clickWidget": "hierarchy.Track"},
        {"frame": 6, "expectSelected": "Track"},
        {"frame": 8, "clickWidget": "SplineTrackCreator.MoveUp"},
        {"frame": 11, "clickWidget": "SplineTrackCreator.MoveRight"},
        {"frame": 14, "expectStatus": "Ran MoveRight"},
        {"frame": 16, "key": "ctrl+z"},
        {"frame": 19, "close": true}]})",
                  output);
    // Closing asked nothing: the undo left the scene as it was saved.
    ASSERT_EQ(rc, 0) << output;
    EXPECT_EQ(Read(level), before);
}

}  // namespace
