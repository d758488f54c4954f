#pragma once
// A ramp at one side of the track whose surface scrolls without end; it keeps its fall trigger
// and mask in place relative to itself.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/core/Placement.h"

namespace Level::Collectibles {

class Ramp : public fc::Component {
    FC_COMPONENT(Ramp)

public:
    using Placement = Utilities::Enums::Placement;
    Placement GetPlacement() const { return placement; }
    fc::Transform* FallTrigger() const { return fallTrigger.Get(); }
    fc::Transform* Mask() const { return mask.Get(); }

    void SetPlacement(Placement placement);

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEditorValidate() override;

private:
    void UpdatePlacement();
    void AnimateTexture();

    Placement placement = Placement::Left;
    float textureDuration = 1;
    fc::Ref<fc::Transform> fallTrigger;
    fc::Ref<fc::Transform> mask;
    float _placementRange = 8;
    fc::Ref<fc::MeshRenderer> _renderer;
};

}  // namespace Level::Collectibles
