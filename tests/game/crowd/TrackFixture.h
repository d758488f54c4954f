#pragma once
// A content folder with a settings holder in "Core" and, in "Level", a straight track along +z
// (distance d lies at (0, 0, d)) and a player object whose components the test chooses.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/ContentDatabase.h"
#include "game/crowd/Player.h"
#include "game/crowd/SplineTrackPlayerMover.h"
#include "game/flow/EventManager.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace crowdtest {

using Json = nlohmann::json;
using Player::Movement::SplineTrackPlayerMover;

// Two points are enough for a straight line; the default length leaves room beyond the distances
// the tests reach.
inline Json StraightTrack(float length = 100) {
    return {{"name", "Track"},
            {"components",
             {{{"type", "SplineComponent"}, {"points", {{{"position", {0, 0, 0}}}, {{"position", {0, 0, length}}}}}},
              {{"type", "SplinePositioner"}},
              {{"type", "SplineTrackHandler"}}}}};
}

class PlayerOnTrack : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("settings/Player.json",
                      R"({"type": "PlayerSettings", "startingDistance": 5, "forwardSpeed": 10})");
        Write("Core",
              {{{"name", "Settings"}, {"components", {{{"type", "Settings"}, {"player", "settings/Player.json"}}}}}});
    }

    void Write(const std::string& scene, const Json& objects) {
        content.Write("scenes/" + scene + ".json", Json{{"objects", objects}}.dump());
    }
    // Core, then a level holding the track (unless left out) and a player with `components`.
    void StartLevel(const Json& components, bool withTrack = true) {
        Json objects = Json::array();
        if (withTrack) objects.push_back(StraightTrack());
        objects.push_back({{"name", "Player"}, {"components", components}});
        Write("Level", objects);
        // Created after the scene files are written, so the level is on disk before anything can
        // look for it.
        db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
        tw.world.LoadScene("Core");
        // Additive keeps Core loaded, and with it the settings holder the player depends on.
        tw.world.LoadScene("Level", fc::LoadMode::Additive);
        // The first frame is what places the player at its starting distance.
        tw.Frames(1);
    }
    fc::SceneObject* PlayerObject() const { return tw.world.FindObject("Level:Player"); }
    SplineTrackPlayerMover* Mover() const {
        fc::SceneObject* o = PlayerObject();
        return o ? o->GetComponent<SplineTrackPlayerMover>() : nullptr;
    }
    void Raise(EventManager::EventType type) { EventManager::Trigger(type); }
    // Counts log entries at warning level that contain the text; the same text at another level is
    // ignored.
    int Warnings(const std::string& text) const {
        int n = 0;
        for (const fc::LogEntry& e : tw.log->entries)
            if (e.level == fc::LogLevel::Warning && e.text.find(text) != std::string::npos) ++n;
        return n;
    }

    // Members are destroyed in reverse order: the database goes before the world it refers to, and
    // the content folder goes last.
    fc::test::TempContent content;
    fc::test::TestWorld tw;
    std::unique_ptr<fc::ContentDatabase> db;
};

}  // namespace crowdtest
