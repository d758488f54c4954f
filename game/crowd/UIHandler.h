#pragma once
// Makes the interface's steering reader reachable from anywhere.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/crowd/InputUI.h"

namespace Player::Input {

class UIHandler : public fc::Component {
    FC_COMPONENT(UIHandler)

public:
    static UIHandler* Instance() { return _instance.Get(); }
    // The registered handler's reader; null when there is none.
    static InputUI* Input();

    void Fields(fc::FieldVisitor& v) override;
    void OnCreate() override;

private:
    fc::Ref<InputUI> input;
    static fc::Ref<UIHandler> _instance;
};

}  // namespace Player::Input
