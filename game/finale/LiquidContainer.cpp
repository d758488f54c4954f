#include "game/finale/LiquidContainer.h"

#include "engine/scene/SceneObject.h"
#include "game/finale/FillAmount.h"
#include "game/finale/Liquid.h"

namespace Finale {

void LiquidContainer::Fields(fc::FieldVisitor& v) {
    v.Field("startingFill", startingFill);
    v.Field("targetFill", targetFill);
    v.Field("targetColor", targetColor);
}

void LiquidContainer::RuntimeFields(fc::FieldVisitor& v) { v.Field("_liquid", _liquid); }

// Liquid stores its FillAmount in OnCreate, so the lookup waits for the first frame, when that
// reference is ready to use.
void LiquidContainer::OnFirstFrame() {
    _liquid = GetComponentInChildren<Liquid>();
    if (Liquid* l = _liquid.Get())
        if (FillAmount* f = l->GetFillAmount()) f->Set(startingFill, true);
}

void LiquidContainer::Fill() {
    if (Liquid* l = _liquid.Get()) l->SetFillAndColor(targetFill, targetColor);
}

void LiquidContainer::Empty(float duration) {
    if (Liquid* l = _liquid.Get())
        if (FillAmount* f = l->GetFillAmount()) f->SetEmpty(startingFill, duration);
}

}  // namespace Finale
