/*
 * Copies the touch pad's two axes into public fields each frame and raises them as swipe
 * callbacks, while a pointer release raises the stored values once more through the release
 * callbacks.
 */
#include "game/crowd/PlayerInput.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/TouchPad.h"

namespace Player::Input {

FC_REGISTER_COMPONENT(PlayerInput);

void PlayerInput::Fields(fc::FieldVisitor& v) { v.Field("touchpad", touchpad); }

void PlayerInput::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("pointerIsMoving", pointerIsMoving);
    v.Field("_isActive", _isActive);
}

void PlayerInput::OnEnable() {
    fc::TouchPad* pad = touchpad.Get();
    // Without a pad nothing is subscribed and the active flag is left as it was.
    if (!pad) return;
    pad->onPointerUp.Add(this, &PlayerInput::OnPointerUp);
    pad->onPointerDown.Add(this, &PlayerInput::OnPointerDown);
    _isActive = true;
}

void PlayerInput::OnDisable() {
    fc::TouchPad* pad = touchpad.Get();
    if (!pad) return;
    pad->onPointerUp.Remove(this, &PlayerInput::OnPointerUp);
    pad->onPointerDown.Remove(this, &PlayerInput::OnPointerDown);
}

// Raised every frame, also when the values are 0.
void PlayerInput::OnFrame() {
    if (!_isActive) return;
    // If the pad is gone, the last values read are raised again.
    if (fc::TouchPad* pad = touchpad.Get()) {
        horizontal = pad->Horizontal();
        vertical = pad->Vertical();
    }
    OnSwipeHorizontal.Raise(horizontal);
    OnSwipeVertical.Raise(vertical);
}

// Sends the values of the last frame read, not a fresh reading, and does not check the active
// flag.
void PlayerInput::OnPointerUp() {
    OnSwipeVerticalRelease.Raise(vertical);
    OnSwipeHorizontalRelease.Raise(horizontal);
}

void PlayerInput::OnPointerDown() {}

}  // namespace Player::Input
