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
    SlidingObstacleSettings();
    void Fields(fc::FieldVisitor& v) override;

    fc::Vec3 In() const { return inPosition; }
    fc::Vec3 Out() const { return outPosition; }
    float InDuration() const { return inDuration; }
    float InDelay() const { return inDelay; }
    fc::Ease InEase() const { return inEase; }
    float OutDuration() const { return outDuration; }
    float OutDelay() const { return outDelay; }
    fc::Ease OutEase() const { return outEase; }

    fc::Vec3 inPosition;

private:
    fc::Vec3 outPosition;
    float inDuration;
    float inDelay;
    fc::Ease inEase;
    float outDuration;
    float outDelay;
    fc::Ease outEase;
};

}  // namespace Level::Obstacles
