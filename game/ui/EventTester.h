#pragma once
// Debugging aid: logs every game event as it is raised, through the tagged logger, and can raise
// one by hand.
#include "engine/scene/Component.h"
#include "game/flow/EventManager.h"

namespace Managers::_Testers {

class EventTester : public fc::Component {
    FC_COMPONENT(EventTester)

public:
    void OnEnable() override;
    void OnDisable() override;

    // For raising an event by hand while debugging; nothing in the game calls it.
    void TriggerEvent(EventManager::EventType eventType);

private:
    void OnSceneLoaded() { Report("SceneLoaded"); }
    void OnStarted() { Report("Started"); }
    void OnEnded() { Report("Ended"); }
    void OnCompleted() { Report("Completed"); }
    void OnFailed() { Report("Failed"); }
    void Report(const char* eventName);
};

}  // namespace Managers::_Testers
