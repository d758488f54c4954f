#pragma once
// Marks a collider as the left or right edge of the crowd, for the bounds detectors.
#include "engine/scene/Component.h"
#include "game/crowd/BoundSide.h"

namespace Player::Group {

class PlayerBounds : public fc::Component {
    FC_COMPONENT(PlayerBounds)

public:
    void Fields(fc::FieldVisitor& v) override { v.Field("side", side); }
    BoundSide Side() const { return side; }
    void SetSide(BoundSide value) { side = value; }

private:
    BoundSide side = BoundSide::Left;
};

}  // namespace Player::Group
