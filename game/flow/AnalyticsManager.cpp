/*
 * Passes level reports on to a static list of handlers. Reporting works on that list alone and
 * needs no manager object, whereas adding a handler first finds the manager or creates it in the
 * current world. Since the list is static, the handlers stay registered when a manager goes away.
 */
#include "game/flow/AnalyticsManager.h"

#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"

namespace Quarn::Core::Analytics {

FC_REGISTER_COMPONENT(AnalyticsManager);

std::vector<std::shared_ptr<AnalyticsManager::Handler>> AnalyticsManager::AnalyticsEventHandlers;
fc::Ref<AnalyticsManager> AnalyticsManager::_instance;

void AnalyticsManager::Send(LevelProgressionEvent event, const LevelData& levelData) {
    // A copy: a handler may register another while this report goes out.
    std::vector<std::shared_ptr<Handler>> handlers = AnalyticsEventHandlers;
    // Handlers are called in the order they were added; with none registered the report is dropped
    // without a message.
    for (auto& handler : handlers) handler->LogLevelEvent(event, levelData);
}

void AnalyticsManager::LevelStart(LevelData levelData) { Send(LevelProgressionEvent::Started, levelData); }
void AnalyticsManager::LevelComplete(LevelData levelData) { Send(LevelProgressionEvent::Completed, levelData); }
void AnalyticsManager::LevelFail(LevelData levelData) { Send(LevelProgressionEvent::Failed, levelData); }

void AnalyticsManager::AddEventHandler(std::shared_ptr<Handler> handler) {
    // Null is refused here because Send calls through each entry without testing it.
    if (!handler) return;
    AnalyticsManager* manager = Instance();
    if (!manager) {
        // No world to host the manager in; the list is shared all the same.
        fc::Log::Main().Warning("AnalyticsManager: no world to create the manager in");
        AnalyticsEventHandlers.push_back(std::move(handler));
        return;
    }
    manager->AddHandler(std::move(handler));
}

// Nothing looks for duplicates: a handler added twice gets each event twice.
void AnalyticsManager::AddHandler(std::shared_ptr<Handler> handler) {
    AnalyticsEventHandlers.push_back(std::move(handler));
}

AnalyticsManager* AnalyticsManager::Instance() {
    if (AnalyticsManager* m = _instance.Get()) return m;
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
