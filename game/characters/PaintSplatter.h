#pragma once
// The paint splash a dying fruit leaves on the ground: grows in with a slight overshoot, stays a
// few seconds, then fades to nothing. A splash lent by a pool goes back to it once faded; one made
// on its own stays, transparent, until its scene is unloaded.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"
#include "game/core/PoolableComponent.h"

namespace fc {
class MeshRenderer;
}

namespace Characters {

class PaintSplatter : public Quarn::Core::Helper::ObjectPooling::PoolableComponent {
    FC_COMPONENT(PaintSplatter)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void Show(fc::Color color);

    fc::Material* GetMaterial() const { return material.Get(); }

private:
    void ScaleUp();
    void FadeAway();

    std::vector<std::string> variations;  // texture paths under the content root
    float maxScale = 2;
    float scaleDuration = 0.25f;
    fc::Ease scaleEase = fc::Ease::OutBack;
    fc::Vec2 minMaxAlpha{0.35f, 1};
    float stayDuration = 3;
    float fadeDuration = 1;
    fc::Ref<fc::MeshRenderer> meshRenderer;
    fc::Ref<fc::Material> material;  // the renderer's own instance
    float originalScale = 0;
};

}  // namespace Characters
