#include "game/flow/LevelManager.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/RunState.h"
#include "game/flow/DataUtility.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/RealTimeDelay.h"
#include "game/flow/Settings.h"

FC_REGISTER_COMPONENT(LevelManager);

LevelManager::Shared& LevelManager::Of(fc::World& world) { return RunState::Of(world).Get<Shared>(); }

LevelManager::Shared& LevelManager::State() {
    if (Shared* s = RunState::CurrentPart<Shared>()) return *s;
    static Shared none;
    none = {};
    return none;
}

void LevelManager::OnEnable() {
    EventManager::OnStarted.Add(this, &LevelManager::OnStarted);
    EventManager::OnFailed.Add(this, &LevelManager::OnFailed);
    EventManager::OnCompleted.Add(this, &LevelManager::OnCompleted);
}

// Mirrors OnEnable pair by pair; an event left out here would keep this component's handler.
void LevelManager::OnDisable() {
    EventManager::OnStarted.Remove(this, &LevelManager::OnStarted);
    EventManager::OnFailed.Remove(this, &LevelManager::OnFailed);
    EventManager::OnCompleted.Remove(this, &LevelManager::OnCompleted);
}

void LevelManager::OnStarted() { Managers::GameManager::OnStarted(Of(GetWorld())._level); }
void LevelManager::OnFailed() {
    Managers::GameManager::OnFailed(Of(GetWorld())._level);
    // A retry loads these scenes afresh: they are built ahead while the player decides.
    if (HasScenes()) {
        GetWorld().PrepareScene(GetLevelScene());
        GetWorld().PrepareScene(GetEnvironmentScene());
    }
}
void LevelManager::OnCompleted() { Managers::GameManager::OnCompleted(Of(GetWorld())._level); }

void LevelManager::OnFirstFrame() {
    Shared& s = Of(GetWorld());
    s._level = DataUtility::LoadInt(KEY_LEVEL, 1);
    if (s._level < 1) {
        // A damaged or hand-edited number; counting up from it would show "Level -2147483648".
        fc::Log::Main().Warning("LevelManager: the saved level " + std::to_string(s._level) +
                                " is below 1; the game goes on from level 1");
        s._level = 1;
    }
    s._prevLevel = "";
    s._prevEnvironment = "";
    if (!HasScenes()) return;
    if (s._startAt > 0) {
        s._level = s._startAt;
        s._startAt = 0;
        DataUtility::SaveInt(KEY_LEVEL, s._level);
    }
    // The course shown is the one a player who played every level from 1 would be on, so the
    // number shown and reported is that course's; both lists wrap on their own lengths.
    const LevelSettings& settings = *Settings::Level();
    s._levelIndex =
        static_cast<int32_t>((static_cast<int64_t>(s._level) - 1) % static_cast<int64_t>(settings.Levels().size()));
    s._environmentIndex = static_cast<int32_t>((static_cast<int64_t>(s._level) - 1) %
                                               static_cast<int64_t>(settings.Environments().size()));
    LoadScenes(GetLevelScene(), GetEnvironmentScene());
}

void LevelManager::OnFrame() {
    if (!Of(GetWorld())._loaded) return;
    LevelSettings* settings = Settings::Level();
    if (!settings) return;
    const fc::Input& input = GetWorld().GetInput();
    if (input.GetKey(settings->SkipCodeA()) && input.GetKey(settings->SkipCodeB())) LoadNext();
}

void LevelManager::LoadNext() {
    if (!HasScenes()) return;
    Shared& s = State();
    s._prevLevel = GetLevelScene();
    s._prevEnvironment = GetEnvironmentScene();
    // The number never wraps: at the top of its range it stays there.
    if (s._level < std::numeric_limits<int32_t>::max())
        s._level += 1;
    else
        fc::Log::Main().Warning("LevelManager: the level number stays at " + std::to_string(s._level) +
                                ", the highest it can hold");
    const LevelSettings& settings = *Settings::Level();
    int32_t levels = static_cast<int32_t>(settings.Levels().size());
    int32_t environments = static_cast<int32_t>(settings.Environments().size());
    s._levelIndex = s._levelIndex < levels - 1 ? s._levelIndex + 1 : 0;
    s._environmentIndex = s._environmentIndex < environments - 1 ? s._environmentIndex + 1 : 0;
    LoadScenes(GetLevelScene(), GetEnvironmentScene());
    DataUtility::SaveInt(KEY_LEVEL, s._level);
}

void LevelManager::Reload() {
    if (!HasScenes()) return;
    Shared& s = State();
    s._prevLevel = GetLevelScene();
    s._prevEnvironment = GetEnvironmentScene();
    LoadScenes(GetLevelScene(), GetEnvironmentScene());
}

void LevelManager::LoadScenes(const std::string& level, const std::string& environment) {
    fc::World* world = fc::World::Current();
    if (!world) return;
    Shared& s = Of(*world);
    if (!s._prevLevel.empty()) world->UnloadScene(s._prevLevel);
    if (!s._prevEnvironment.empty()) world->UnloadScene(s._prevEnvironment);
    // A scene whose unload was just requested counts as not loaded, so a reload loads it afresh.
    if (!world->IsSceneLoaded(level)) world->LoadScene(level, fc::LoadMode::Additive);
    if (!world->IsSceneLoaded(environment)) world->LoadScene(environment, fc::LoadMode::Additive);
    s._loaded = false;
    s._swapping = true;
    // A fixed wait, not the end of the loads. Only the latest swap is announced: the announcement
    // of a swap overtaken by another (the skip chord, then next) would start the new level's panel
    // over a run already under way.
    const uint32_t swap = ++s._swap;
    CallAfterRealTime(SCENE_LOADED_DELAY, [world, swap] {
        if (swap == Of(*world)._swap) AnnounceLoaded(*world);
    });
    PrepareNextScenes(*world);
}

// The next level's scenes are built ahead while this one is played, so that the swap to it
// only takes them over.
void LevelManager::PrepareNextScenes(fc::World& world) {
    const LevelSettings& settings = *Settings::Level();
    const size_t levels = settings.Levels().size(), environments = settings.Environments().size();
    const Shared& s = Of(world);
    world.PrepareScene(settings.Levels()[(static_cast<size_t>(s._levelIndex) + 1) % levels]);
    world.PrepareScene(settings.Environments()[(static_cast<size_t>(s._environmentIndex) + 1) % environments]);
}

void LevelManager::AnnounceLoaded(fc::World& world) {
    Of(world)._swapping = false;
    EventManager::Trigger(EventManager::EventType::SceneLoaded);
    Of(world)._loaded = true;
}

std::string LevelManager::GetLevelScene() {
    return Settings::Level()->Levels()[static_cast<size_t>(State()._levelIndex)];
}

std::string LevelManager::GetEnvironmentScene() {
    return Settings::Level()->Environments()[static_cast<size_t>(State()._environmentIndex)];
}

// An index into an empty list would read past its end: such settings swap nothing.
bool LevelManager::HasScenes() {
    LevelSettings* settings = Settings::Level();
    if (!settings) {
        fc::Log::Main().Warning("LevelManager: no level settings; the level scenes are not loaded");
        return false;
    }
    if (settings->Levels().empty() || settings->Environments().empty()) {
        fc::Log::Main().Warning("LevelManager: the level settings need at least one level and one environment");
        return false;
    }
    return true;
}

void LevelManager::RuntimeFields(fc::FieldVisitor& v) {
    // One not made in a world yet (a type listing, a template) shows the current world's.
    Shared& s = WasCreated() ? Of(GetWorld()) : State();
    v.Field("_level", s._level);
    v.Field("_levelIndex", s._levelIndex);
    v.Field("_environmentIndex", s._environmentIndex);
    v.Field("_prevLevel", s._prevLevel);
    v.Field("_prevEnvironment", s._prevEnvironment);
    v.Field("_loaded", s._loaded);
    v.Field("_swapping", s._swapping);
}
