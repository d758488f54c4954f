#pragma once
// Makes the interface's steering reader reachable from anywhere.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/crowd/InputUI.h"

namespace Player::Input {

class UIHandler : public fc::Component {
    FC_COMPONENT(UIHandler)

public:
    // The current world's registered handler.
    static UIHandler* Instance();
    // The registered handler's reader; null when there is none.
    static InputUI* Input();

    void Fields(fc::FieldVisitor& v) override;
    void OnCreate() override;

private:
    fc::Ref<InputUI> input;
};

}  // namespace Player::Input
