#include "game/flow/AnalyticsManager.h"

#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/RunState.h"

namespace Quarn::Core::Analytics {

FC_REGISTER_COMPONENT(AnalyticsManager);

const AnalyticsManager::Handlers& AnalyticsManager::AnalyticsEventHandlers() {
    if (Shared* s = RunState::CurrentPart<Shared>()) return s->handlers;
    static const Handlers none;
    return none;
}

void AnalyticsManager::Self(AnalyticsManager* value) { RunState::Of(GetWorld()).One<AnalyticsManager>() = value; }

AnalyticsManager* AnalyticsManager::Self() const { return RunState::Of(GetWorld()).One<AnalyticsManager>().Get(); }

void AnalyticsManager::Send(LevelProgressionEvent event, const LevelData& levelData) {
    // A copy: a handler may register another while this report goes out.
    Handlers handlers = AnalyticsEventHandlers();
    for (auto& handler : handlers) handler->LogLevelEvent(event, levelData);
}

void AnalyticsManager::LevelStart(LevelData levelData) { Send(LevelProgressionEvent::Started, levelData); }
void AnalyticsManager::LevelComplete(LevelData levelData) { Send(LevelProgressionEvent::Completed, levelData); }
void AnalyticsManager::LevelFail(LevelData levelData) { Send(LevelProgressionEvent::Failed, levelData); }

void AnalyticsManager::AddEventHandler(std::shared_ptr<Handler> handler) {
    if (!handler) return;
    AnalyticsManager* manager = Instance();
    if (!manager) {
        // The handlers are a run's, and without a world there is no run to report.
        fc::Log::Main().Warning("AnalyticsManager: no world to create the manager in; the handler is dropped");
        return;
    }
    manager->AddHandler(std::move(handler));
}

void AnalyticsManager::AddHandler(std::shared_ptr<Handler> handler) {
    RunState::Of(GetWorld()).Get<Shared>().handlers.push_back(std::move(handler));
}

AnalyticsManager* AnalyticsManager::Instance() {
    if (AnalyticsManager* m = RunState::CurrentOne<AnalyticsManager>()) return m;
    return CreateNewInstance();
}

// Returns null without a current world, which AddEventHandler has to handle. The new manager is
// not stored here; _instance is assigned through the Self override.
AnalyticsManager* AnalyticsManager::CreateNewInstance() {
    fc::World* world = fc::World::Current();
    if (!world) return nullptr;
    fc::SceneObject* o = world->CreateObject("AnalyticsManager");
    return o->AddComponent<AnalyticsManager>();
}

}  // namespace Quarn::Core::Analytics
