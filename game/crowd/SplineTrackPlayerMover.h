#pragma once
// Carries the player object along the track: hands it to the track's positioner and, while the
// run is on, advances it by the forward speed every frame.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"  // the positioner's target type, before its header
#include "engine/spline/SplinePositioner.h"

namespace Player::Movement {

class SplineTrackPlayerMover : public fc::Component {
    FC_COMPONENT(SplineTrackPlayerMover)

public:
    // Places the player object at the starting distance, not moving.
    void Init();
    void Move() { startMoving = true; }
    void Stop() { startMoving = false; }

    bool IsMoving() const { return startMoving; }
    float CurrentDistance() const { return currentDistance; }
    // At or past the end of the track, where the positioner holds the player object.
    bool AtTrackEnd() const;
    float Speed() const { return _speed; }
    float StartingDistanceInForce() const { return _startingDistance; }
    fc::SplinePositioner* Positioner() const { return positioner.Get(); }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFrame() override;

private:
    float SettingsSpeed() const;
    float SettingsStartingDistance() const;

    bool overrideSettings = true;
    float moveSpeed = 5;
    float startingDistance = 10;
    bool startMoving = false;
    float currentDistance = 0;
    fc::Ref<fc::SplinePositioner> positioner;
    float _speed = 0;
    float _startingDistance = 0;
};

}  // namespace Player::Movement
