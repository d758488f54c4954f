#pragma once
// Poses and timing shared by every slamming obstacle: raised and grounded rotations, the side
// positions, and the delay, length and easing of each half of the swing.
#include "engine/base/Math.h"
#include "engine/scene/Asset.h"
#include "engine/tween/Ease.h"

namespace Level::Obstacles {

class SlammingObstacleSettings : public fc::Asset {
    FC_ASSET(SlammingObstacleSettings)

public:
    SlammingObstacleSettings();
    void Fields(fc::FieldVisitor& v) override;

    fc::Vec2 PositionX() const { return positionXRange; }
    fc::Vec3 Raised() const { return raisedRotation; }
    fc::Vec3 Grounded() const { return groundedRotation; }
    float RaiseDuration() const { return raiseDuration; }
    float RaiseDelay() const { return raiseDelay; }
    fc::Ease RaiseEase() const { return raiseEase; }
    float SlamDuration() const { return slamDuration; }
    float SlamDelay() const { return slamDelay; }
    fc::Ease SlamEase() const { return slamEase; }

private:
    fc::Vec2 positionXRange;
    fc::Vec3 raisedRotation;
    fc::Vec3 groundedRotation;
    float raiseDuration;
    float raiseDelay;
    fc::Ease raiseEase;
    float slamDuration;
    float slamDelay;
    fc::Ease slamEase;
};

}  // namespace Level::Obstacles
