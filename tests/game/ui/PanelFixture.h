#pragma once
// "Core" with the settings holder, the level manager, the dimmer and the button panel; two level
// scenes and one environment scene that count how often they are built.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/ContentDatabase.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/EventManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/Dimmer.h"
#include "game/ui/GameStateUI.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace uitest {

using Json = nlohmann::json;
using Event = EventManager::EventType;

// The click target 53 is the id WriteCore gives the GameStateUI component, so the two must change
// together. The action is a name such as TriggerPlay, stored as text in the scene.
inline Json ButtonObject(int id, const std::string& name, const char* action, bool active) {
    return {{"id", id},
            {"name", name},
            {"active", active},
            {"components",
             {{{"type", "UiRect"}, {"anchorMin", {0.5, 0.2}}, {"anchorMax", {0.5, 0.2}}, {"size", {300, 100}}},
              {{"type", "UiImage"}},
              {{"type", "Button"}, {"onClick", {{{"target", 53}, {"action", action}}}}}}}};
}

class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/fc-ui-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        prefsFolder = pattern;
        fc::Preferences::SetUpMain(prefsFolder);
        content.Write("settings/Level.json",
                      R"({"type": "LevelSettings", "levels": ["L1", "L2"], "environments": ["E1"]})");
        content.Write("settings/Player.json", R"({"type": "PlayerSettings"})");
        for (const char* name : {"L1", "L2", "E1"})
            content.Write(std::string("scenes/") + name + ".json",
                          Json{{"objects", {{{"name", std::string(name) + " Root"}}}}}.dump());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(prefsFolder, ec);
    }

    // Without the level manager no scene-loaded event comes to toggle the buttons again.
    void WriteCore(bool buttonsStartHidden, bool withLevelManager = true) {
        // The canvas, the dimmer and the button panel share this rectangle.
        Json fullScreen = {{"type", "UiRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}};
        // The ids tie the scene together: playButton, retryButton and nextButton name the objects
        // 60, 70 and 80 below. Play starts active, the other two inactive.
        Json core = {
            {"objects",
             {{{"name", "Settings"},
               {"components",
                {{{"type", "Settings"},
                  {"player", "settings/Player.json"},
                  {"levelSettings", "settings/Level.json"}}}}},
              {{"name", "Level Manager"}, {"components", {{{"type", "LevelManager"}}}}},
              {{"name", "Canvas"},
               {"components", {fullScreen}},
               {"children",
                {{{"name", "Dimmer"}, {"components", {fullScreen, {{"type", "CanvasGroup"}}, {{"type", "Dimmer"}}}}},
                 {{"name", "Buttons"},
                  {"components",
                   {fullScreen,
                    {{"type", "CanvasGroup"}},
                    {{"type", "GameStateUI"},
                     {"id", 53},
                     {"startHidden", buttonsStartHidden},
                     {"playButton", 60},
                     {"retryButton", 70},
                     {"nextButton", 80}}}},
                  {"children",
                   {ButtonObject(60, "Play", "TriggerPlay", true), ButtonObject(70, "Retry", "TriggerRetry", false),
                    ButtonObject(80, "Next", "TriggerNext", false)}}}}}}}}};
        // Index 1 is the "Level Manager" entry, counted from "Settings" at 0. Reordering the
        // objects above would make this remove the wrong one.
        if (!withLevelManager) core["objects"].erase(1);
        content.Write("scenes/Core.json", core.dump());
    }

    // Loads Core and runs until the first level's scenes are announced.
    void StartAndWaitForLevel(bool buttonsStartHidden = false) {
        // The scene file and the database over its folder come before LoadScene, which is given
        // just the scene's name.
        WriteCore(buttonsStartHidden);
        db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
        tw.world.LoadScene("Core");
        tw.Frames(1);
        WaitForSceneLoaded();
    }
    void WaitForSceneLoaded() {
        // The count is taken on entry, so announcements logged earlier do not end the wait; a new
        // one has to come.
        int before = SceneLoadedCount();
        // Stops after the first frame that logs a new announcement, or after 120 frames. The
        // assert below then fails, but it leaves this helper only, not the calling test.
        for (int i = 0; i < 120 && SceneLoadedCount() == before; ++i) tw.Frames(1);
        ASSERT_GT(SceneLoadedCount(), before) << "no scene-loaded event";
    }
    int SceneLoadedCount() const { return tw.log->Count("[EventManager] <color=#FF00FF>SceneLoaded</color>"); }
    // Counts over the whole log of this world, so a test interested in one step has to compare the
    // numbers before and after it.
    int ButtonLines() const {
        int n = 0;
        for (const fc::LogEntry& e : tw.log->entries)
            if (e.text.find("[GameStateUI] Button: ") != std::string::npos) ++n;
        return n;
    }

    // Paths start below the canvas of the Core scene: "Buttons/Play" becomes
    // "Core:Canvas/Buttons/Play". The helpers below use the result without a check, so the name
    // must be one that WriteCore wrote.
    fc::SceneObject* Object(const std::string& path) const { return tw.world.FindObject("Core:Canvas/" + path); }
    fc::SceneObject* ButtonOf(const std::string& name) const { return Object("Buttons/" + name); }
    fc::Button* ClickTarget(const std::string& name) const { return ButtonOf(name)->GetComponent<fc::Button>(); }
    UI::GameStateUI* Panel() const { return Object("Buttons")->GetComponent<UI::GameStateUI>(); }
    fc::CanvasGroup* PanelGroup() const { return Object("Buttons")->GetComponent<fc::CanvasGroup>(); }
    fc::CanvasGroup* DimmerGroup() const { return Object("Dimmer")->GetComponent<fc::CanvasGroup>(); }
    bool Active(const std::string& button) const { return ButtonOf(button)->ActiveSelf(); }
    // Reads x alone, which stands for the whole scale as long as the button is scaled evenly.
    float ScaleOf(const std::string& button) const { return ButtonOf(button)->GetTransform().LocalScale().x; }

    // Members are destroyed in reverse order, so db goes first, while the world and the content
    // folder it was built on still exist.
    std::string prefsFolder;
    fc::test::TempContent content;
    fc::test::TestWorld tw;
    std::unique_ptr<fc::ContentDatabase> db;
};

}  // namespace uitest
