/*
 * Adds the touch pad and the keyboard axes into _touchInput on each frame between the started and
 * ended events.
 */
#include "game/crowd/InputUI.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/TouchPad.h"
#include "game/flow/EventManager.h"

namespace Player::Input {

FC_REGISTER_COMPONENT(InputUI);

void InputUI::Fields(fc::FieldVisitor& v) { v.Field("touchpad", touchpad); }

void InputUI::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_touchInput", _touchInput);
    v.Field("_canReadInput", _canReadInput);
}

void InputUI::OnEnable() {
    EventManager::OnStarted.Add(this, &InputUI::StartReadingInput);
    EventManager::OnEnded.Add(this, &InputUI::StopReadingInput);
}

void InputUI::OnDisable() {
    EventManager::OnStarted.Remove(this, &InputUI::StartReadingInput);
    EventManager::OnEnded.Remove(this, &InputUI::StopReadingInput);
}

// The keyboard axes add to the pad, so the crowd can be steered without a touch screen.
void InputUI::OnFrame() {
    // While reading is off, _touchInput keeps its last value; CanReadInput tells whether it is
    // still being refreshed.
    if (!_canReadInput) return;
    const fc::Input& input = GetWorld().GetInput();
    fc::TouchPad* pad = touchpad.Get();
    // A missing pad counts as zero. The sum is not limited, so a pad at 0.5 and an axis at 1 give
    // 1.5.
    _touchInput.x = (pad ? pad->Horizontal() : 0.0f) + input.GetAxis("Horizontal");
    _touchInput.y = (pad ? pad->Vertical() : 0.0f) + input.GetAxis("Vertical");
}

}  // namespace Player::Input
