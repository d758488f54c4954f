#pragma once
// Positions and timing shared by every sliding obstacle: where it stands in and out, and the
// delay, length and easing of each slide.
#include "engine/base/Math.h"
#include "engine/scene/Asset.h"
#include "engine/tween/Ease.h"

namespace Level::Obstacles {

class SlidingObstacleSettings : public fc::Asset {
    FC_ASSET(SlidingObstacleSettings)

public:
    void Fields(fc::FieldVisitor& v) override;

    fc::Vec3 In() const { return inPosition; }
    fc::Vec3 Out() const { return outPosition; }
    float InDuration() const { return inDuration; }
    float InDelay() const { return inDelay; }
    fc::Ease InEase() const { return inEase; }
    float OutDuration() const { return outDuration; }
    float OutDelay() const { return outDelay; }
    fc::Ease OutEase() const { return outEase; }

    fc::Vec3 inPosition{0, 0, 0};

private:
    fc::Vec3 outPosition{-5, 0, 0};
    float inDuration = 1;
    float inDelay = 0.5f;
    fc::Ease inEase = fc::Ease::OutBack;
    float outDuration = 1;
    float outDelay = 2;
    fc::Ease outEase = fc::Ease::OutBounce;
};

}  // namespace Level::Obstacles
