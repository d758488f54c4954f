#include "game/crowd/Player.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/CustomLogger.h"
#include "game/flow/EventManager.h"

namespace Player::Movement {

FC_REGISTER_COMPONENT(Player);

void Player::OnCreate() {
    _splineTrackMover = GetComponent<SplineTrackPlayerMover>();
    if (!_splineTrackMover)
        Utilities::Helpers::CustomLogger::LogWarning(this, "Missing component: SplineTrackPlayerMover");
}

// Through the virtual slots, so a derived player receives the events in its own overrides.
void Player::OnEnable() {
    // An override of OnStarted, OnFailed or OnCompleted replaces the mover call below, so it must
    // call the base version to keep it.
    EventManager::OnStarted.Add(this, &Player::OnStarted);
    EventManager::OnCompleted.Add(this, &Player::OnCompleted);
    EventManager::OnFailed.Add(this, &Player::OnFailed);
}

void Player::OnDisable() {
    EventManager::OnStarted.Remove(this, &Player::OnStarted);
    EventManager::OnCompleted.Remove(this, &Player::OnCompleted);
    EventManager::OnFailed.Remove(this, &Player::OnFailed);
}

// Init belongs before the Move that the started event brings. The method is final, so derived
// players cannot drop this step.
void Player::OnFirstFrame() {
    if (SplineTrackPlayerMover* mover = _splineTrackMover.Get()) mover->Init();
}

void Player::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_splineTrackMover", _splineTrackMover);
    v.Field("_pastTrackEnd", _pastTrackEnd);
}

void Player::OnFrame() {
    SplineTrackPlayerMover* mover = _splineTrackMover.Get();
    if (!mover || !mover->IsMoving() || !mover->AtTrackEnd()) {
        _pastTrackEnd = 0;
        return;
    }
    _pastTrackEnd += GetTime().deltaTime;
    if (_pastTrackEnd < kOutOfTrackGrace) return;
    _pastTrackEnd = 0;
    mover->Stop();
    Utilities::Helpers::CustomLogger::Log(this, "The crowd ran out of track before its finale");
    EventManager::Trigger(EventManager::EventType::Failed);
}

void Player::OnStarted() {
    if (SplineTrackPlayerMover* mover = _splineTrackMover.Get()) mover->Move();
}

void Player::OnFailed() {
    if (SplineTrackPlayerMover* mover = _splineTrackMover.Get()) mover->Stop();
}

void Player::OnCompleted() {
    if (SplineTrackPlayerMover* mover = _splineTrackMover.Get()) mover->Stop();
}

}  // namespace Player::Movement
