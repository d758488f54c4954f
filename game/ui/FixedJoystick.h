#pragma once
// A fixed on-screen joystick slot for scenes that carry one. The game steers with the touch pad;
// nothing reads this, and it has no behaviour of its own.
#include "engine/scene/Component.h"

class FixedJoystick : public fc::Component {
    FC_COMPONENT(FixedJoystick)
};
