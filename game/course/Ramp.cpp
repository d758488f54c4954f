#include "game/course/Ramp.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/core/CourseElement.h"

namespace Level::Collectibles {

FC_REGISTER_COMPONENT(Ramp);
FC_COURSE_ELEMENT(Ramp, {.kind = Level::Course::ElementKind::Ramp, .what = "a ramp"});

// The side distance is the designer's to tune for the track's width, so it is saved too.
void Ramp::Fields(fc::FieldVisitor& v) {
    v.Field("placement", placement);
    v.Field("textureDuration", textureDuration);
    v.Field("fallTrigger", fallTrigger);
    v.Field("mask", mask);
    v.Field("_placementRange", _placementRange);
}

void Ramp::RuntimeFields(fc::FieldVisitor& v) { v.Field("_renderer", _renderer); }

void Ramp::SetPlacement(Placement newPlacement) {
    placement = newPlacement;
    UpdatePlacement();
}

void Ramp::OnEditorValidate() { UpdatePlacement(); }

void Ramp::OnCreate() { _renderer = GetComponent<fc::MeshRenderer>(); }

void Ramp::OnEnable() { AnimateTexture(); }

// Stops the scroll where it stands; enabling again goes on from there.
void Ramp::OnDisable() {
    if (fc::MeshRenderer* r = _renderer.Get()) fc::tween::Kill(*r->GetMaterial());
}

// Random is not a side for a ramp: it stands in the middle like Center.
void Ramp::UpdatePlacement() {
    if (!GetSceneObject().ActiveInHierarchy()) return;
    float x = placement == Placement::Right ? _placementRange : placement == Placement::Left ? -_placementRange : 0;
    fc::Transform& t = GetTransform();
    fc::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({x, p.y, p.z});
    fc::Transform* fall = fallTrigger.Get();
    if (!fall) return;
    fc::Vec3 f = fall->LocalPosition();
    fall->SetLocalPosition({-0.5f * x, f.y, f.z});
    if (fc::Transform* m = mask.Get()) {
        fc::Vec3 mp = m->LocalPosition();
        m->SetLocalPosition({0.5f * fall->LocalPosition().x, mp.y, mp.z});
    }
}

void Ramp::AnimateTexture() {
    fc::MeshRenderer* r = _renderer.Get();
    if (!r) return;
    fc::tween::OffsetTo(*r->GetMaterial(), {0, 0.3f}, textureDuration)
        .SetRelative()
        .SetEase(fc::Ease::Linear)
        .SetLoops(-1, fc::LoopType::Incremental);
}

}  // namespace Level::Collectibles
