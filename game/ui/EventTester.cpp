/*
 * Listens to five level events while enabled, can fire an event by its type through the event
 * manager, and logs event names as test messages.
 */
#include "game/ui/EventTester.h"

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "game/core/CustomLogger.h"

namespace Managers::_Testers {

FC_REGISTER_COMPONENT(EventTester);

void EventTester::OnEnable() {
    EventManager::OnSceneLoaded.Add(this, &EventTester::OnSceneLoaded);
    EventManager::OnStarted.Add(this, &EventTester::OnStarted);
    EventManager::OnEnded.Add(this, &EventTester::OnEnded);
    EventManager::OnCompleted.Add(this, &EventTester::OnCompleted);
    EventManager::OnFailed.Add(this, &EventTester::OnFailed);
}

// Matches the five subscriptions in OnEnable one for one; an event added there but not here would
// still reach a disabled tester.
void EventTester::OnDisable() {
    EventManager::OnSceneLoaded.Remove(this, &EventTester::OnSceneLoaded);
    EventManager::OnStarted.Remove(this, &EventTester::OnStarted);
    EventManager::OnEnded.Remove(this, &EventTester::OnEnded);
    EventManager::OnCompleted.Remove(this, &EventTester::OnCompleted);
    EventManager::OnFailed.Remove(this, &EventTester::OnFailed);
}

void EventTester::TriggerEvent(EventManager::EventType eventType) { EventManager::Trigger(eventType); }

void EventTester::Report(const char* eventName) {
    // The explicit std::string is needed because a literal and a char pointer cannot be joined
    // with a plus.
    Utilities::Helpers::CustomLogger::Log(this, std::string("Test: <b>") + eventName + "</b>");
}

}  // namespace Managers::_Testers
