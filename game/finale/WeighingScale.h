#pragma once
// The scale a crowd jumps onto at the end of a level: it counts the crowd's weight up on its
// text, sinks its platform in proportion, flies the main camera to its framing view, shows the
// grade and completes the level 2.5 s after the count begins.
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/finale/WeighingScaleSettings.h"

namespace fc {
class Text3D;
class Transform;
}  // namespace fc

namespace Player::Group {
class GroupManager;
}

namespace Finale {

class WeighingScale : public fc::Component {
    FC_COMPONENT(WeighingScale)

public:
    // Full weight sinks the platform this far in its own units.
    static constexpr float PLATFORM_DEPTH = 18.5f;
    static constexpr float COMPLETE_AFTER = 2.5f;  // seconds from the start of the count
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;

    // Weighs the crowd's total weight (none: `debugWeightVal`). The landing of a crowd calls it.
    void Interact(Player::Group::GroupManager* groupManager);
    // Weighs `debugWeightVal` as if a crowd of that weight had landed.
    void DebugInteract();
    // Weighs a crowd of the given total weight.
    void InteractWeight(float crowdWeight) { Weigh(true, crowdWeight); }

    // "57kg" above 1, "0.25kg" at or below 1.
    static std::string WeightText(float value);
    std::string GetResults(float weight) const;
    fc::Color GetResultColor(const std::string& result) const;

    float CurrentWeight() const { return _currentWeight; }
    float DebugWeight() const { return debugWeightVal; }
    WeighingScaleSettings* Settings() const { return settings.Get(); }

private:
    void Weigh(bool hasCrowd, float crowdWeight);
    void WriteWeight();
    void ShowResults(float weight);
    void MoveCamera();

    fc::Ref<WeighingScaleSettings> settings;
    fc::Ref<fc::Text3D> weightText;
    fc::Ref<fc::Text3D> resultText;
    fc::Ref<fc::Transform> cameraTarget;
    fc::Ref<fc::Transform> platform;
    fc::Color excellentColor = fc::Color::Green();
    fc::Color goodColor = fc::Color::Yellow();
    fc::Color okayColor = fc::Color::Red();
    float debugWeightVal = 100;
    float _currentWeight = 0;
    fc::Ref<fc::Transform> _mainCameraTransform;
    float _originalLocalPosY = 0;
};

}  // namespace Finale
