#pragma once
// Reads the steering pad and the keyboard axes into one value while a run is under way.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace fc {
class TouchPad;
}

namespace Player::Input {

class InputUI : public fc::Component {
    FC_COMPONENT(InputUI)

public:
    fc::Vec2 TouchInput() const { return _touchInput; }
    bool CanReadInput() const { return _canReadInput; }
    void StartReadingInput() { _canReadInput = true; }
    void StopReadingInput() { _canReadInput = false; }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    fc::Vec2 _touchInput;

private:
    fc::Ref<fc::TouchPad> touchpad;
    bool _canReadInput = false;
};

}  // namespace Player::Input
