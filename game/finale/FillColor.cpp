#include "game/finale/FillColor.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/RenderTweens.h"

namespace Finale {

FC_REGISTER_COMPONENT(FillColor);

int FillColor::TintId() {
    static const int id = fc::MaterialPropertyId(TINT_PROPERTY);
    return id;
}

void FillColor::Fields(fc::FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("delay", delay);
    v.Field("ease", ease);
}

void FillColor::RuntimeFields(fc::FieldVisitor& v) { v.Field("_currentColor", _currentColor); }

void FillColor::OnCreate() { meshRenderer = GetComponent<fc::MeshRenderer>(); }

void FillColor::Set(fc::Color color, bool instant) {
    fc::MeshRenderer* r = meshRenderer.Get();
    // Without a renderer the call ends before the goal is recorded, so CurrentColor keeps its old
    // value.
    if (!r) return;
    fc::Material& m = *r->GetMaterial();
    if (instant) {
        m.SetColor(TintId(), color);
        return;
    }
    fc::tween::ColorTo(m, TINT_PROPERTY, color, duration).SetDelay(delay).SetEase(ease);
    // Recorded as soon as the tween is set up: during the delay and the blend, CurrentColor is
    // already the final colour while Current is still on its way.
    _currentColor = color;
}

fc::Color FillColor::Current() const {
    fc::MeshRenderer* r = meshRenderer.Get();
    return r ? r->GetMaterial()->GetColor(TintId()) : fc::Color::White();
}

}  // namespace Finale
