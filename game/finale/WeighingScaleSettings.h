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
    float max = 100;
    float countDelay = 0.5f;
    float countCountDuration = 1;
    float cameraMoveDelay = 0;
    float cameraMoveDuration = 0.5f;
    fc::Ease cameraMoveEase = fc::Ease::OutQuad;
    std::string unit = "kg";
    std::string textExcellent = "EXCELLENT!";
    std::string textGood = "GOOD!!";
    std::string textOkay = "OKAY!";
};

}  // namespace Finale
