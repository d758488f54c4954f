#pragma once
// Moves the game from level to level: a level is a level scene and an environment scene, both
// loaded beside the core scenes. The level number only grows and is kept in the saved
// preferences; the two scene lists are cycled on their own lengths. The level state is the run's,
// shared by every level manager of a world (see RunState).
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace fc {
class World;
}

class LevelManager : public fc::Component {
    FC_COMPONENT(LevelManager)

public:
    static constexpr const char* KEY_LEVEL = "lvl";
    static constexpr float SCENE_LOADED_DELAY = 0.25f;  // seconds of real time

    static void LoadNext();
    static void Reload();

    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    // The shared level state, for the headless probes and the properties panel.
    void RuntimeFields(fc::FieldVisitor& v) override;

    // The level state of a run; a new world starts it afresh.
    struct Shared {
        int32_t _level = 1;
        int32_t _levelIndex = 0;
        int32_t _environmentIndex = 0;
        std::string _prevLevel;
        std::string _prevEnvironment;
        bool _loaded = false;
        bool _swapping = false;
        uint32_t _swap = 0;  // counts the swaps, so an overtaken one's announcement is dropped
        int32_t _startAt = 0;
    };
    static Shared& Of(fc::World& world);

    // Read-only views of the current world's state, for the interface and the tests.
    static int32_t CurrentLevel() { return State()._level; }
    static int32_t LevelIndex() { return State()._levelIndex; }
    static int32_t EnvironmentIndex() { return State()._environmentIndex; }
    static bool IsLoaded() { return State()._loaded; }
    // Between a swap's loads and its announcement: the new level is there but not yet set up.
    static bool IsSwapping() { return State()._swapping; }
    // A run that starts at level `level` as if the player had reached it from level 1: the
    // number and both scene lists' places (for designers and the autopilot's checks).
    static void StartAt(int32_t level) { State()._startAt = level; }

private:
    // The current world's; without a world, a state that nothing keeps.
    static Shared& State();
    static void LoadScenes(const std::string& level, const std::string& environment);
    static std::string GetLevelScene();
    static std::string GetEnvironmentScene();
    static bool HasScenes();
    static void AnnounceLoaded(fc::World& world);
    static void PrepareNextScenes(fc::World& world);

    void OnStarted();
    void OnFailed();
    void OnCompleted();
};
