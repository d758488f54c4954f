#include "game/crowd/SplineTrackPlayerMover.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/CustomLogger.h"
#include "game/flow/Settings.h"
#include "game/track/SplineTrackHandler.h"

namespace Player::Movement {

using Utilities::Helpers::CustomLogger;
using Utilities::SplineTrack::SplineTrackHandler;

FC_REGISTER_COMPONENT(SplineTrackPlayerMover);

void SplineTrackPlayerMover::Fields(fc::FieldVisitor& v) {
    v.Field("overrideSettings", overrideSettings);
    v.Field("moveSpeed", moveSpeed);
    v.Field("startingDistance", startingDistance);
}

void SplineTrackPlayerMover::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("startMoving", startMoving);
    v.Field("currentDistance", currentDistance);
    v.Field("positioner", positioner);
    v.Field("_speed", _speed);
    v.Field("_startingDistance", _startingDistance);
}

// Without a settings holder the component's own values stand in.
float SplineTrackPlayerMover::SettingsSpeed() const {
    PlayerSettings* settings = Settings::Player();
    return settings ? settings->Forward() : moveSpeed;
}

float SplineTrackPlayerMover::SettingsStartingDistance() const {
    PlayerSettings* settings = Settings::Player();
    return settings ? settings->StartingDistance() : startingDistance;
}

void SplineTrackPlayerMover::Init() {
    if (overrideSettings && !Settings::Player())
        CustomLogger::LogWarning(this, "Missing player settings: using the mover's own speed and distance");
    // The starting distance is read once per Init, so a later change in the settings has no effect
    // until the next one.
    _startingDistance = overrideSettings ? SettingsStartingDistance() : startingDistance;
    positioner = SplineTrackHandler::Positioner();
    currentDistance = _startingDistance;
    if (fc::SplinePositioner* p = positioner.Get()) {
        p->SetTarget(&GetSceneObject());
        p->SetDistance(currentDistance);
    } else {
        CustomLogger::LogWarning(this, "Missing component: SplineTrackHandler");
    }
    // Init also ends a run in progress; Move must be called afterwards to set off.
    startMoving = false;
}

bool SplineTrackPlayerMover::AtTrackEnd() const {
    const fc::SplinePositioner* p = positioner.Get();
    return p && p->GetSpline() && currentDistance >= p->Length();
}

void SplineTrackPlayerMover::OnFrame() {
    // Taken before the early return, so Speed() follows the settings even while standing still.
    _speed = overrideSettings ? SettingsSpeed() : moveSpeed;
    fc::SplinePositioner* p = positioner.Get();
    if (!startMoving || !p) return;
    // At speed 5 and a frame of 0.02 s the distance grows by 0.1.
    currentDistance += _speed * GetTime().deltaTime;
    p->SetDistance(currentDistance);
}

}  // namespace Player::Movement
