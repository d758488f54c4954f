#include "game/crowd/UIHandler.h"

#include "engine/scene/TypeRegistry.h"
#include "game/core/RunState.h"

namespace Player::Input {

FC_REGISTER_COMPONENT(UIHandler);

UIHandler* UIHandler::Instance() { return RunState::CurrentOne<UIHandler>(); }

InputUI* UIHandler::Input() {
    UIHandler* handler = Instance();
    return handler ? handler->input.Get() : nullptr;
}

void UIHandler::Fields(fc::FieldVisitor& v) { v.Field("input", input); }

void UIHandler::OnCreate() { RunState::Of(GetWorld()).One<UIHandler>() = this; }

}  // namespace Player::Input
