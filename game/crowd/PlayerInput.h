/*
 * Listeners can either subscribe to the callbacks or poll the public axis fields, which hold the
 * same values.
 */
#pragma once
// A second reader of the steering pad that offers swipe callbacks to the scenes.
#include "engine/base/Callbacks.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace fc {
class TouchPad;
}

namespace Player::Input {

class PlayerInput : public fc::Component {
    FC_COMPONENT(PlayerInput)

public:
    // The two swipe callbacks are raised each frame while active, the two release callbacks when
    // the pointer goes up.
    fc::Callbacks<float> OnSwipeHorizontal;
    fc::Callbacks<float> OnSwipeVertical;
    fc::Callbacks<float> OnSwipeHorizontalRelease;
    fc::Callbacks<float> OnSwipeVerticalRelease;

    float horizontal = 0;
    float vertical = 0;
    bool pointerIsMoving = false;

    // Switching off stops the per-frame reading and raising, but the pad subscriptions stay.
    void SetState(bool active) { _isActive = active; }
    bool IsActive() const { return _isActive; }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnPointerUp();
    void OnPointerDown();

    fc::Ref<fc::TouchPad> touchpad;
    bool _isActive = false;
};

}  // namespace Player::Input
