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
    fc::Vec2 positionXRange{-28, 28};
    fc::Vec3 raisedRotation{0, 0, -90};
    fc::Vec3 groundedRotation{0, 0, 0};
    float raiseDuration = 1;
    float raiseDelay = 0.5f;
    fc::Ease raiseEase = fc::Ease::OutBack;
    float slamDuration = 1;
    float slamDelay = 2;
    fc::Ease slamEase = fc::Ease::OutBounce;
};

}  // namespace Level::Obstacles
