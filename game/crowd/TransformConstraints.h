#pragma once
// Keeps its object's world X within the track's half width, every frame.
#include "engine/scene/Component.h"

namespace Player::Group {

class TransformConstraints : public fc::Component {
    FC_COMPONENT(TransformConstraints)

public:
    void Fields(fc::FieldVisitor& v) override { v.Field("width", width); }
    void OnFrame() override;
    float Clamp(float val) const;

private:
    float width = 4;
};

}  // namespace Player::Group
