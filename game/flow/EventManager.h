#pragma once
// The game-wide events of a level's life. Anyone may raise them and anyone may listen; raisers
// and listeners never know each other. Completed and failed always end the level as well. The
// lists are the run's: each world starts them empty (see RunState).
#include <cstdint>
#include <string>

#include "engine/base/Callbacks.h"
#include "game/core/RunState.h"

namespace fc {
class World;
}

class EventManager {
public:
    enum class EventType : int32_t { Started = 0, Completed = 1, Failed = 2, Ended = 3, SceneLoaded = 4 };

    // The five lists of a run.
    struct Lists {
        fc::Callbacks<> started;
        fc::Callbacks<> completed;
        fc::Callbacks<> failed;
        fc::Callbacks<> ended;
        fc::Callbacks<> sceneLoaded;
    };
    static constexpr RunCallbacks<Lists, &Lists::started> OnStarted{};
    static constexpr RunCallbacks<Lists, &Lists::completed> OnCompleted{};
    static constexpr RunCallbacks<Lists, &Lists::failed> OnFailed{};
    static constexpr RunCallbacks<Lists, &Lists::ended> OnEnded{};
    static constexpr RunCallbacks<Lists, &Lists::sceneLoaded> OnSceneLoaded{};

    // Raised in the current world; without one only the line is written.
    static void Trigger(EventType eventType);
    // The list raised for an event type: a world's, or the current world's (null while there is
    // no world).
    static fc::Callbacks<>& Action(EventType eventType, fc::World& world);
    static fc::Callbacks<>* Action(EventType eventType);

private:
    static std::string Message(EventType eventType);
};
