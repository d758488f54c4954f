#pragma once
// Something the mask volumes hide: drawn after the mask, so the mask covers it.
#include "engine/scene/Component.h"

namespace fc {
class MeshRenderer;
}

namespace Level::Triggers {

class MaskableObject : public fc::Component {
    FC_COMPONENT(MaskableObject)

public:
    void Fields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnFirstFrame() override;

private:
    int renderQueue = 3002;
    fc::Ref<fc::MeshRenderer> meshRenderer;
};

}  // namespace Level::Triggers
