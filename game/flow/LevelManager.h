#pragma once
// Moves the game from level to level: a level is a level scene and an environment scene, both
// loaded beside the core scenes. The level number only grows and is kept in the saved
// preferences; the two scene lists are cycled on their own lengths.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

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

    // Read-only views of the shared state, for the interface and the tests.
    static int32_t CurrentLevel() { return _level; }
    static int32_t LevelIndex() { return _levelIndex; }
    static int32_t EnvironmentIndex() { return _environmentIndex; }
    static bool IsLoaded() { return _loaded; }
    // Between a swap's loads and its announcement: the new level is there but not yet set up.
    static bool IsSwapping() { return _swapping; }
    // The state a fresh run starts with (several runs can share one process).
    static void ResetStatics();
    // A run that starts at level `level` as if the player had reached it from level 1: the
    // number and both scene lists' places (for designers and the autopilot's checks).
    static void StartAt(int32_t level) { _startAt = level; }

private:
    static void LoadScenes(const std::string& level, const std::string& environment);
    static std::string GetLevelScene();
    static std::string GetEnvironmentScene();
    static bool HasScenes();
    static void AnnounceLoaded();
    static void PrepareNextScenes(fc::World& world);

    void OnStarted();
    void OnFailed();
    void OnCompleted();

    static int32_t _level;
    static int32_t _levelIndex;
    static int32_t _environmentIndex;
    static std::string _prevLevel;
    static std::string _prevEnvironment;
    static bool _loaded;
    static bool _swapping;
    static uint32_t _swap;  // counts the swaps, so an overtaken one's announcement is dropped
    static int32_t _startAt;
};
