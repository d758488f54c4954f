#include "game/course/GatePopupText.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace Level::Gates {

FC_REGISTER_COMPONENT(GatePopupText);

void GatePopupText::Fields(fc::FieldVisitor& v) {
    v.Field("fadeDelay", fadeDelay);
    v.Field("fadeDuration", fadeDuration);
    v.Field("moveUpDuration", moveUpDuration);
    v.Field("moveUpHeight", moveUpHeight);
    v.Field("popDuration", popDuration);
    v.Field("popEase", popEase);
    v.Field("spriteRenderer", spriteRenderer);
}

void GatePopupText::RuntimeFields(fc::FieldVisitor& v) { v.Field("_tmp", _tmp); }

void GatePopupText::OnCreate() {
    _tmp = GetComponent<fc::Text3D>();
    // Read at creation, before a fade has lowered it; read later, it could be 0 and the pop-up
    // would stay invisible.
    if (fc::Text3D* label = _tmp.Get()) _labelAlpha = label->Alpha();
    if (fc::SpriteRenderer* icon = spriteRenderer.Get()) _iconAlpha = icon->Alpha();
}

// A faded pop-up of its own stays in the scene until the level is unloaded.
void GatePopupText::Show(const std::string& text, const std::string& sprite) {
    fc::SpriteRenderer* icon = spriteRenderer.Get();
    if (icon) {
        icon->SetSprite(sprite);
        icon->SetAlpha(_iconAlpha);
    }
    _tmp = GetComponent<fc::Text3D>();
    fc::Text3D* label = _tmp.Get();
    if (label) {
        label->SetText(text);
        label->SetAlpha(_labelAlpha);
    }
    fc::Transform& t = GetTransform();
    // The scale tween starts from the current scale, so a reused pop-up, left at full size, must
    // be shrunk first.
    t.SetLocalScale(fc::Vec3::Zero());

    fc::Sequence s = fc::tween::NewSequence();
    s.SetTarget(t);
    // Both start at time 0. With the defaults they end at 0.3 seconds, and the fades run from 0.5
    // to 0.7, leaving the text still and readable for 0.2 seconds.
    s.Insert(0, fc::tween::ScaleTo(t, fc::Vec3::One(), popDuration).SetEase(popEase));
    // Relative to where the caller placed it, so the position must be set before Show: from y 1
    // the default height ends at 3.
    s.Insert(0, fc::tween::MoveY(t, moveUpHeight, moveUpDuration, false).SetRelative());
    if (label) s.Insert(fadeDelay, fc::tween::Fade(*label, 0, fadeDuration));
    if (icon) s.Insert(fadeDelay, fc::tween::Fade(*icon, 0, fadeDuration));
    // The reference is resolved only when the sequence completes, so a pop-up destroyed in the
    // meantime is skipped instead of being reached through a dangling pointer.
    s.OnComplete([self = fc::Ref<GatePopupText>(this)] {
        if (GatePopupText* p = self.Get(); p && p->IsPooled()) p->GetSceneObject().SetActive(false);
    });
}

}  // namespace Level::Gates
