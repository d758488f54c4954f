#pragma once
// A test world (a fresh run of the game: empty event lists, level 1, no managers), saved
// preferences in a fresh folder, both analytics layers recording to memory, and a "Core" scene
// built in code.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/AppEventsSdk.h"
#include "engine/analytics/CaptureEventRecorder.h"
#include "engine/analytics/GameAnalyticsSdk.h"
#include "engine/data/JsonFields.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/AnalyticsManager.h"
#include "game/flow/CoreScene.h"
#include "game/flow/EventManager.h"
#include "game/flow/FBEventHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Settings.h"
#include "support/TestWorld.h"

namespace flowtest {

using Json = nlohmann::json;

// Fills reflected fields from JSON; references are names looked up in `refs`.
template <class T>
void Assign(T& target, const Json& fields, const std::map<std::string, fc::Object*>& refs = {}) {
    fc::DataErrors errors("test data");
    fc::RefCodec codec;
    // A reference has to be a string that is a key of refs. Any other value, or an unknown name,
    // sets the error and gives null.
    codec.read = [&refs](const Json& j, std::string& error) -> fc::Object* {
        auto it = j.is_string() ? refs.find(j.get<std::string>()) : refs.end();
        if (it != refs.end()) return it->second;
        error = "no such test object";
        return nullptr;
    };
    fc::JsonFieldReader reader(fields, "", errors, codec);
    target.Fields(reader);
    reader.FinishObject();
    // A wrong field in the test data fails the test with the first message, but does not stop it.
    EXPECT_TRUE(errors.Empty()) << (errors.Empty() ? "" : errors.Messages().front());
}

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/fc-flow-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        prefsFolder = pattern;
        fc::Preferences::SetUpMain(prefsFolder);
        fc::analytics::AnalyticsSettings quiet;
        quiet.folder = prefsFolder;
        fc::analytics::GameAnalyticsSdk::Main().Reset(quiet, gameAnalytics);
        fc::analytics::AppEventsSdk::Main().Reset(quiet, appEvents);
        Assign(levelSettings, {{"levels", {"L0", "L1", "L2"}}, {"environments", {"E0", "E1"}}});
        AddLevelScenes();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(prefsFolder, ec);
    }

    // Level and environment scenes hold one object named after the scene.
    void AddLevelScenes() {
        for (const char* name : {"L0", "L1", "L2", "E0", "E1"})
            AddScene(name, [name](fc::Scene& s) { s.CreateObject(std::string(name) + " Root"); });
    }
    void AddScene(const std::string& name, std::function<void(fc::Scene&)> build) {
        // Wraps the builder to count how often each scene is built. An empty function is allowed
        // and gives an empty scene. A name that is already registered is replaced.
        tw.source.builders[name] = [this, name, build](fc::Scene& s) {
            ++builds[name];
            if (build) build(s);
        };
    }
    // "Core" with the settings holder, the core-scene starter, the level manager and the game manager.
    void AddCoreScene() {
        AddScene("Core", [this](fc::Scene& s) {
            auto* settings = s.CreateObject("Settings")->AddComponent<Settings>();
            // The strings "player" and "level" are looked up in the map that follows, which ties
            // the settings component to the fixture's own assets. A test can therefore change
            // those assets before the scene is loaded.
            Assign(*settings, {{"player", "player"}, {"levelSettings", "level"}},
                   {{"player", &playerSettings}, {"level", &levelSettings}});
            s.CreateObject("CoreScene")->AddComponent<CoreScene>();
            s.CreateObject("LevelManager")->AddComponent<LevelManager>();
            s.CreateObject("GameManager")->AddComponent<Managers::GameManager>();
        });
    }
    void StartInCore() {
        AddCoreScene();
        tw.world.LoadScene("Core");
        tw.Frames(1);
    }
    // Counts the logged event lines, so it starts again from zero when a test clears the log.
    int SceneLoadedCount() const { return tw.log->Count("[EventManager] <color=#FF00FF>SceneLoaded</color>"); }
    std::vector<Json> Lines(const fc::analytics::CaptureEventRecorder& r, const std::string& event) const {
        std::vector<Json> out;
        for (const Json& j : r.lines)
            if (j.value("event", "") == event) out.push_back(j);
        return out;
    }

    std::string prefsFolder;
    std::shared_ptr<fc::analytics::CaptureEventRecorder> gameAnalytics =
        std::make_shared<fc::analytics::CaptureEventRecorder>();
    std::shared_ptr<fc::analytics::CaptureEventRecorder> appEvents =
        std::make_shared<fc::analytics::CaptureEventRecorder>();
    LevelSettings levelSettings;
    PlayerSettings playerSettings;
    std::map<std::string, int> builds;
    // Declared last and so destroyed first of these members, while the settings its components
    // point to, and the build counts its scene builders write to, still exist.
    fc::test::TestWorld tw;
};

}  // namespace flowtest
