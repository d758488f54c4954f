#pragma once
// A mask volume: ground pieces that enter it are drawn before the mask, so that what is drawn
// after the mask (the maskable objects) is hidden where the mask covers it.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Level::Triggers {

class Mask3D : public fc::Component {
    FC_COMPONENT(Mask3D)

public:
    void Fields(fc::FieldVisitor& v) override;
    void OnTriggerEntry(fc::Collider& other) override;
    void OnEditorDraw(fc::Gizmos& gizmos) override;

private:
    int renderQueue = 2999;
    fc::Color gizmo = fc::Color::Magenta();
};

}  // namespace Level::Triggers
