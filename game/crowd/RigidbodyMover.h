#pragma once
// Reserved for a physics-driven crowd mover; it has no behaviour yet.
#include "engine/scene/Component.h"

namespace Player::Group {

class RigidbodyMover : public fc::Component {
    FC_COMPONENT(RigidbodyMover)
};

}  // namespace Player::Group
