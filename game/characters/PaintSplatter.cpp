#include "game/characters/PaintSplatter.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace Characters {

FC_REGISTER_COMPONENT(PaintSplatter);

void PaintSplatter::Fields(fc::FieldVisitor& v) {
    v.Field("variations", variations);
    v.Field("maxScale", maxScale);
    v.Field("scaleDuration", scaleDuration);
    v.Field("scaleEase", scaleEase);
    v.Field("minMaxAlpha", minMaxAlpha);
    v.Field("stayDuration", stayDuration);
    v.Field("fadeDuration", fadeDuration);
}

void PaintSplatter::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("meshRenderer", meshRenderer);
    v.Field("material", material);
    v.Field("originalScale", originalScale);
}

void PaintSplatter::OnCreate() {
    meshRenderer = GetComponent<fc::MeshRenderer>();
    if (fc::MeshRenderer* r = meshRenderer.Get()) {
        material = r->GetMaterial();
        r->SetEnabled(false);
    }
    originalScale = GetTransform().LocalScale().x;
}

void PaintSplatter::Show(fc::Color color) {
    fc::MeshRenderer* r = meshRenderer.Get();
    fc::Material* m = material.Get();
    if (!r || !m) return;
    // A reused copy may still have its last fade waiting or running, which would pull the new
    // alpha down to 0.
    fc::tween::Kill(*m);
    r->SetEnabled(true);
    fc::Random& random = GetWorld().GetRandom();
    // The caller's alpha is dropped for a random one, between 0.35 and 1 by default.
    m->SetColor({color.r, color.g, color.b, random.Range(minMaxAlpha.x, minMaxAlpha.y)});
    if (!variations.empty())
        m->AssignMainTexture(variations[static_cast<size_t>(random.Range(0, static_cast<int>(variations.size())))]);
    ScaleUp();
    FadeAway();
}

void PaintSplatter::ScaleUp() {
    fc::Transform& t = GetTransform();
    t.SetLocalScale(fc::Vec3::Zero());
    // maxScale is added to the original scale and is not a ceiling: from 1 with the default 2, the
    // target lies between 1 and 3.
    const float s = GetWorld().GetRandom().Range(originalScale, originalScale + maxScale);
    fc::tween::ScaleTo(t, s, scaleDuration).SetEase(scaleEase);
}

void PaintSplatter::FadeAway() {
    fc::Material* m = material.Get();
    if (!m) return;
    // The wait starts with the growth, so with the defaults the splash is gone after 3 + 1 = 4
    // seconds.
    fc::tween::Fade(*m, 0, fadeDuration).SetDelay(stayDuration).OnComplete([self = fc::Ref<PaintSplatter>(this)] {
        if (PaintSplatter* s = self.Get(); s && s->IsPooled()) s->GetSceneObject().SetActive(false);
    });
}

}  // namespace Characters
