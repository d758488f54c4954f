#pragma once
// The game-wide events of a level's life. Anyone may raise them and anyone may listen; raisers
// and listeners never know each other. Completed and failed always end the level as well.
#include <cstdint>
#include <string>

#include "engine/base/Callbacks.h"

class EventManager {
public:
    enum class EventType : int32_t { Started = 0, Completed = 1, Failed = 2, Ended = 3, SceneLoaded = 4 };

    static fc::Callbacks<> OnStarted;
    static fc::Callbacks<> OnCompleted;
    static fc::Callbacks<> OnFailed;
    static fc::Callbacks<> OnEnded;
    static fc::Callbacks<> OnSceneLoaded;

    static void Trigger(EventType eventType);
    // The list raised for an event type (listeners subscribe here).
    static fc::Callbacks<>& Action(EventType eventType);

private:
    static std::string Message(EventType eventType);
};
