#pragma once
// Tuning of a weighing scale: its maximum, the timing of the count and of the camera flight, and
// the grade texts.
#include <string>

#include "engine/scene/Asset.h"
#include "engine/tween/Ease.h"

namespace Finale {

class WeighingScaleSettings : public fc::Asset {
    FC_ASSET(WeighingScaleSettings)

public:
    WeighingScaleSettings();
    void Fields(fc::FieldVisitor& v) override;

    float Max() const { return max; }
    float CountDelay() const { return countDelay; }
    float CountDuration() const { return countCountDuration; }
    float CameraDelay() const { return cameraMoveDelay; }
    float CameraDuration() const { return cameraMoveDuration; }
    fc::Ease CameraEase() const { return cameraMoveEase; }
    const std::string& Unit() const { return unit; }
    const std::string& Excellent() const { return textExcellent; }
    const std::string& Good() const { return textGood; }
    const std::string& Okay() const { return textOkay; }

private:
    float max;
    float countDelay;
    float countCountDuration;
    float cameraMoveDelay;
    float cameraMoveDuration;
    fc::Ease cameraMoveEase;
    std::string unit;
    std::string textExcellent;
    std::string textGood;
    std::string textOkay;
};

}  // namespace Finale
