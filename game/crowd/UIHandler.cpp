/*
 * Keeps a static reference to the handler, through which its input reader is found.
 */
#include "game/crowd/UIHandler.h"

#include "engine/scene/TypeRegistry.h"

namespace Player::Input {

FC_REGISTER_COMPONENT(UIHandler);

fc::Ref<UIHandler> UIHandler::_instance;

InputUI* UIHandler::Input() {
    UIHandler* handler = _instance.Get();
    return handler ? handler->input.Get() : nullptr;
}

void UIHandler::Fields(fc::FieldVisitor& v) { v.Field("input", input); }

// The handler created last replaces any earlier one.
void UIHandler::OnCreate() { _instance = this; }

}  // namespace Player::Input
