#include "game/finale/FillAmount.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/RenderTweens.h"

namespace Finale {

FC_REGISTER_COMPONENT(FillAmount);

int FillAmount::FillId() {
    // The id is looked up on the first call and then shared by all instances.
    static const int id = fc::MaterialPropertyId(FILL_PROPERTY);
    return id;
}

void FillAmount::Fields(fc::FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("delay", delay);
    v.Field("ease", ease);
}

// The level lives in the material; probes and the properties panel see it here, read-only.
void FillAmount::RuntimeFields(fc::FieldVisitor& v) {
    // The level is a local copy, so a value read into it would be lost.
    if (v.IsReading()) return;
    float level = Current();
    v.Field("_level", level);
}

void FillAmount::OnCreate() { meshRenderer = GetComponent<fc::MeshRenderer>(); }

void FillAmount::Set(float fill, bool instant) {
    fc::MeshRenderer* r = meshRenderer.Get();
    if (!r) return;
    fc::Material& m = *r->GetMaterial();
    if (instant) {
        m.SetFloat(FillId(), fill);
        return;
    }
    // InBack first pulls slightly away from the goal: going from 2 to -0.3, the level rises a
    // little above 2 before it drops.
    fc::tween::FloatTo(m, FILL_PROPERTY, fill, duration).SetDelay(delay).SetEase(ease);
}

void FillAmount::SetEmpty(float val, float emptyDuration) {
    fc::MeshRenderer* r = meshRenderer.Get();
    if (!r) return;
    fc::tween::FloatTo(*r->GetMaterial(), FILL_PROPERTY, val, emptyDuration);
}

float FillAmount::Current() const {
    fc::MeshRenderer* r = meshRenderer.Get();
    return r ? r->GetMaterial()->GetFloat(FillId()) : 0.0f;
}

}  // namespace Finale
