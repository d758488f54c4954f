#include "game/flow/LevelManager.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/flow/DataUtility.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/RealTimeDelay.h"
#include "game/flow/Settings.h"

FC_REGISTER_COMPONENT(LevelManager);

int32_t LevelManager::_level = 1;
int32_t LevelManager::_levelIndex = 0;
int32_t LevelManager::_environmentIndex = 0;
int32_t LevelManager::_startAt = 0;
std::string LevelManager::_prevLevel;
std::string LevelManager::_prevEnvironment;
bool LevelManager::_loaded = false;
bool LevelManager::_swapping = false;
uint32_t LevelManager::_swap = 0;

void LevelManager::ResetStatics() {
    _level = 1;
    _levelIndex = 0;
    _environmentIndex = 0;
    _prevLevel.clear();
    _prevEnvironment.clear();
    _loaded = false;
    _swapping = false;
}

void LevelManager::OnEnable() {
    EventManager::OnStarted.Add(this, &LevelManager::OnStarted);
    EventManager::OnFailed.Add(this, &LevelManager::OnFailed);
    EventManager::OnCompleted.Add(this, &LevelManager::OnCompleted);
}

void LevelManager::OnDisable() {
    EventManager::OnStarted.Remove(this, &LevelManager::OnStarted);
    EventManager::OnFailed.Remove(this, &LevelManager::OnFailed);
    EventManager::OnCompleted.Remove(this, &LevelManager::OnCompleted);
}

void LevelManager::OnStarted() { Managers::GameManager::OnStarted(_level); }
void LevelManager::OnFailed() {
    Managers::GameManager::OnFailed(_level);
    // A retry loads these scenes afresh: they are built ahead while the player decides.
    if (fc::World* world = fc::World::Current(); world && HasScenes()) {
        world->PrepareScene(GetLevelScene());
        world->PrepareScene(GetEnvironmentScene());
    }
}
void LevelManager::OnCompleted() { Managers::GameManager::OnCompleted(_level); }

void LevelManager::OnFirstFrame() {
    _level = DataUtility::LoadInt(KEY_LEVEL, 1);
    if (_level < 1) {
        // A damaged or hand-edited number; counting up from it would show "Level -2147483648".
        fc::Log::Main().Warning("LevelManager: the saved level " + std::to_string(_level) +
                                " is below 1; the game goes on from level 1");
        _level = 1;
    }
    _prevLevel = "";
    _prevEnvironment = "";
    if (!HasScenes()) return;
    if (_startAt > 0) {
        _level = _startAt;
        _startAt = 0;
        DataUtility::SaveInt(KEY_LEVEL, _level);
    }
    // The course shown is the one a player who played every level from 1 would be on, so the
    // number shown and reported is that course's; both lists wrap on their own lengths.
    const LevelSettings& settings = *Settings::Level();
    _levelIndex =
        static_cast<int32_t>((static_cast<int64_t>(_level) - 1) % static_cast<int64_t>(settings.Levels().size()));
    _environmentIndex =
        static_cast<int32_t>((static_cast<int64_t>(_level) - 1) % static_cast<int64_t>(settings.Environments().size()));
    LoadScenes(GetLevelScene(), GetEnvironmentScene());
}

void LevelManager::OnFrame() {
    if (!_loaded) return;
    LevelSettings* settings = Settings::Level();
    if (!settings) return;
    const fc::Input& input = GetWorld().GetInput();
    if (input.GetKey(settings->SkipCodeA()) && input.GetKey(settings->SkipCodeB())) LoadNext();
}

void LevelManager::LoadNext() {
    if (!HasScenes()) return;
    _prevLevel = GetLevelScene();
    _prevEnvironment = GetEnvironmentScene();
    // The number never wraps: at the top of its range it stays there.
    if (_level < std::numeric_limits<int32_t>::max())
        _level += 1;
    else
        fc::Log::Main().Warning("LevelManager: the level number stays at " + std::to_string(_level) +
                                ", the highest it can hold");
    const LevelSettings& settings = *Settings::Level();
    int32_t levels = static_cast<int32_t>(settings.Levels().size());
    int32_t environments = static_cast<int32_t>(settings.Environments().size());
    _levelIndex = _levelIndex < levels - 1 ? _levelIndex + 1 : 0;
    _environmentIndex = _environmentIndex < environments - 1 ? _environmentIndex + 1 : 0;
    LoadScenes(GetLevelScene(), GetEnvironmentScene());
    DataUtility::SaveInt(KEY_LEVEL, _level);
}

void LevelManager::Reload() {
    if (!HasScenes()) return;
    _prevLevel = GetLevelScene();
    _prevEnvironment = GetEnvironmentScene();
    LoadScenes(GetLevelScene(), GetEnvironmentScene());
}

void LevelManager::LoadScenes(const std::string& level, const std::string& environment) {
    fc::World* world = fc::World::Current();
    if (!world) return;
    if (!_prevLevel.empty()) world->UnloadScene(_prevLevel);
    if (!_prevEnvironment.empty()) world->UnloadScene(_prevEnvironment);
    // A scene whose unload was just requested counts as not loaded, so a reload loads it afresh.
    if (!world->IsSceneLoaded(level)) world->LoadScene(level, fc::LoadMode::Additive);
    if (!world->IsSceneLoaded(environment)) world->LoadScene(environment, fc::LoadMode::Additive);
    _loaded = false;
    _swapping = true;
    // A fixed wait, not the end of the loads. Only the latest swap is announced: the announcement
    // of a swap overtaken by another (the skip chord, then next) would start the new level's panel
    // over a run already under way.
    const uint32_t swap = ++_swap;
    CallAfterRealTime(SCENE_LOADED_DELAY, [swap] {
        if (swap == _swap) AnnounceLoaded();
    });
    PrepareNextScenes(*world);
}

// The next level's scenes are built ahead while this one is played, so that the swap to it
// only takes them over.
void LevelManager::PrepareNextScenes(fc::World& world) {
    const LevelSettings& settings = *Settings::Level();
    const size_t levels = settings.Levels().size(), environments = settings.Environments().size();
    world.PrepareScene(settings.Levels()[(static_cast<size_t>(_levelIndex) + 1) % levels]);
    world.PrepareScene(settings.Environments()[(static_cast<size_t>(_environmentIndex) + 1) % environments]);
}

void LevelManager::AnnounceLoaded() {
    _swapping = false;
    EventManager::Trigger(EventManager::EventType::SceneLoaded);
    _loaded = true;
}

std::string LevelManager::GetLevelScene() { return Settings::Level()->Levels()[static_cast<size_t>(_levelIndex)]; }

std::string LevelManager::GetEnvironmentScene() {
    return Settings::Level()->Environments()[static_cast<size_t>(_environmentIndex)];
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
    v.Field("_level", _level);
    v.Field("_levelIndex", _levelIndex);
    v.Field("_environmentIndex", _environmentIndex);
    v.Field("_prevLevel", _prevLevel);
    v.Field("_prevEnvironment", _prevEnvironment);
    v.Field("_loaded", _loaded);
    v.Field("_swapping", _swapping);
}
