#include "game/flow/GameManager.h"

#include <memory>

#include "engine/analytics/AppEventsSdk.h"
#include "engine/analytics/GameAnalyticsSdk.h"
#include "engine/base/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/RunState.h"
#include "game/flow/AnalyticsManager.h"
#include "game/flow/FBEventHandler.h"
#include "game/flow/GAEventHandler.h"

namespace Managers {

using Quarn::Core::Analytics::AnalyticsManager;

FC_REGISTER_COMPONENT(GameManager);

GameManager* GameManager::Instance() { return RunState::CurrentOne<GameManager>(); }

fc::Ref<GameManager>& GameManager::Registered() const { return RunState::Of(GetWorld()).One<GameManager>(); }

void GameManager::Fields(fc::FieldVisitor& v) { v.Field("analyticsSetting", analyticsSetting); }

void GameManager::OnCreate() {
    fc::Ref<GameManager>& _instance = Registered();
    if (_instance && _instance.Get() != this)
        GetWorld().Destroy(&GetSceneObject());
    else
        _instance = this;
    // A duplicate is still freed at the end of the frame.
    GetWorld().MakePersistent(&GetSceneObject());
}

void GameManager::OnFirstFrame() {
    if (Registered().Get() != this) return;  // a duplicate registers nothing
    ConfigureAnalytics();
    AnalyticsManager::AddEventHandler(std::make_shared<Analytics::GAEventHandler>());
    AnalyticsManager::AddEventHandler(std::make_shared<Analytics::FBEventHandler>());
    fc::Log::Main().Info("Added Analytics Event Handlers");
    _handlersFrame = GetTime().frameCount;
}

void GameManager::OnFrame() {
    // The app-events layer answers its initialisation from the next frame on, not within the
    // frame that asked.
    if (Registered().Get() != this || GetTime().frameCount <= _handlersFrame) return;
    fc::analytics::AppEventsSdk::Main().Update();
}

void GameManager::ConfigureAnalytics() {
    if (!analyticsSetting) return;  // the layers keep what the platform set up
    // The asset's values are combined with the preferences folder and the settings from the
    // environment, and both layers receive the same result.
    fc::analytics::AnalyticsSettings s = analyticsSetting->ToLayerSettings(
        fc::Preferences::Main().Folder(), fc::analytics::AnalyticsSettings::FromEnvironment());
    fc::analytics::GameAnalyticsSdk::Main().Reset(s);
    fc::analytics::AppEventsSdk::Main().Reset(s);
}

namespace {
// Level 7 becomes the name "Level_7" and the number 7.0. A float holds whole numbers exactly up to
// 16,777,216, so ordinary level numbers lose nothing.
AnalyticsManager::LevelData MakeLevelData(int level) {
    return {fc::Format("Level_{0}", {fc::ToText(level)}), static_cast<float>(level)};
}
}  // namespace

void GameManager::OnStarted(int level) { AnalyticsManager::LevelStart(MakeLevelData(level)); }
void GameManager::OnCompleted(int level) { AnalyticsManager::LevelComplete(MakeLevelData(level)); }
void GameManager::OnFailed(int level) { AnalyticsManager::LevelFail(MakeLevelData(level)); }

}  // namespace Managers
