/*
 * Passes the game's started and ended events on to the track mover found on the same object. The
 * mover is looked up once at creation, and without one each event logs a warning instead of moving
 * anything.
 */
#include "game/crowd/PlayerEvents.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/CustomLogger.h"
#include "game/flow/EventManager.h"

namespace Player::Movement {

using Utilities::Helpers::CustomLogger;

FC_REGISTER_COMPONENT(PlayerEvents);

void PlayerEvents::OnCreate() { _trackMover = GetComponent<SplineTrackPlayerMover>(); }

// Listens only while enabled. Each Add here needs its matching Remove in OnDisable, or the event
// would go on calling a disabled component.
void PlayerEvents::OnEnable() {
    EventManager::OnStarted.Add(this, &PlayerEvents::OnStarted);
    EventManager::OnEnded.Add(this, &PlayerEvents::OnEnded);
}

void PlayerEvents::OnDisable() {
    EventManager::OnStarted.Remove(this, &PlayerEvents::OnStarted);
    EventManager::OnEnded.Remove(this, &PlayerEvents::OnEnded);
}

void PlayerEvents::OnStarted() {
    if (SplineTrackPlayerMover* mover = _trackMover.Get())
        mover->Move();
    else
        CustomLogger::LogWarning(this, "Missing component: SplineTrackPlayerMover");
    CustomLogger::Log(this, "Started");
}

void PlayerEvents::OnEnded() {
    if (SplineTrackPlayerMover* mover = _trackMover.Get())
        mover->Stop();
    else
        CustomLogger::LogWarning(this, "Missing component: SplineTrackPlayerMover");
    CustomLogger::Log(this, "Ended");
}

}  // namespace Player::Movement
