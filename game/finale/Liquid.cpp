/*
 * Ties a liquid's level, tint and wobble components together, so that a container needs to know
 * only this one. AddCompanions puts the missing ones on the object, and OnCreate stores references
 * to them for later calls.
 */
#include "game/finale/Liquid.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/finale/FillAmount.h"
#include "game/finale/FillColor.h"
#include "game/finale/Wobble.h"

namespace Finale {

FC_REGISTER_COMPONENT(Liquid);

void Liquid::AddCompanions(fc::SceneObject& o) {
    // The renderer goes first because FillAmount and FillColor look for it in their OnCreate. A
    // component already present is kept with its settings.
    if (!o.GetComponent<fc::MeshRenderer>()) o.AddComponent<fc::MeshRenderer>();
    if (!o.GetComponent<FillAmount>()) o.AddComponent<FillAmount>();
    if (!o.GetComponent<FillColor>()) o.AddComponent<FillColor>();
    if (!o.GetComponent<Wobble>()) o.AddComponent<Wobble>();
}

void Liquid::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_wobble", _wobble);
    v.Field("_fillAmount", _fillAmount);
    v.Field("_fillColor", _fillColor);
}

void Liquid::OnCreate() {
    _wobble = GetComponent<Wobble>();
    _fillAmount = GetComponent<FillAmount>();
    _fillColor = GetComponent<FillColor>();
}

// Each part follows its own duration, delay and easing, and a missing one does not hold back the
// other.
void Liquid::SetFillAndColor(float fill, fc::Color color) {
    if (FillAmount* f = _fillAmount.Get()) f->Set(fill, false);
    if (FillColor* c = _fillColor.Get()) c->Set(color, false);
}

}  // namespace Finale
