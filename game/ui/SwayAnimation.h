#pragma once
// Decoration: rocks its object there and back about its own rotation while enabled. Disabling it
// freezes the object where it is; enabling it again sways on from there.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class SwayAnimation : public fc::Component {
    FC_COMPONENT(SwayAnimation)

public:
    void Fields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    fc::Vec3 rotation{0, 0, 35};  // Euler degrees, added to the rotation it starts from
    float duration = 1.5f;        // seconds each way
};
