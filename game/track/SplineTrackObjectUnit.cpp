#include "game/track/SplineTrackObjectUnit.h"

#include <vector>

#include "engine/scene/EditorCommands.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace Utilities::SplineTrack {

FC_REGISTER_COMPONENT(SplineTrackObjectUnit);
FC_EDITOR_COMMAND(SplineTrackObjectUnit, UpdateObjectUnit);

void SplineTrackObjectUnit::Fields(fc::FieldVisitor& v) {
    v.Field("template", template_);
    v.Field("updateObjectOnEnable", updateObjectOnEnable);
    v.Field("customPosition", customPosition);
    v.Field("position", position);
    v.Field("positionRange", positionRange);
}

void SplineTrackObjectUnit::OnEnable() {
    if (updateObjectOnEnable) UpdateObjectUnit();
    GetTransform().SetLocalPosition(UpdatePosition());
}

void SplineTrackObjectUnit::OnEditorValidate() {
    fc::SceneObject* original = template_.Get();
    if (!GetSceneObject().ActiveInHierarchy() || !original) return;
    GetSceneObject().SetName("Unit " + original->Name());
    GetTransform().SetLocalPosition(UpdatePosition());
}

void SplineTrackObjectUnit::UpdateObjectUnit() {
    std::vector<fc::Transform*> children = GetTransform().Children();
    // The children go before the template is looked up, so a unit without a template ends up
    // empty.
    for (fc::Transform* child : children) GetWorld().Destroy(&child->GetSceneObject());
    fc::SceneObject* original = template_.Get();
    if (!original) return;
    fc::SceneObject* copy = GetWorld().Instantiate(*original, &GetTransform());
    if (!copy) return;
    fc::Vec3 local = original->GetTransform().LocalPosition();
    // Drops the template's own z so the copy stays at the unit's place along the track: a template
    // at (1, 2, 5) gives a copy at (1, 2, 0).
    copy->GetTransform().SetLocalPosition({local.x, local.y, 0});
    // A template that is kept inactive still yields an active copy.
    copy->SetActive(true);
}

fc::Vec3 SplineTrackObjectUnit::UpdatePosition() {
    fc::Vec3 local = GetTransform().LocalPosition();
    // Without customPosition the x already set on the transform is kept.
    if (customPosition) local.x = PosX();
    return local;
}

float SplineTrackObjectUnit::PosX() {
    switch (position) {
        case PositionX::Left: return positionRange.x;
        case PositionX::Right: return positionRange.y;
        // Draws a new value on each call, so a random unit moves every time it is enabled or
        // validated.
        case PositionX::Random: return GetWorld().GetRandom().Range(positionRange.x, positionRange.y);
        // Centre is zero in the parent's space, not the middle of the range: a range of 2 to 6
        // still gives 0.
        case PositionX::Center: return 0;
    }
    // Reached only when position holds a number outside the enum.
    return 0;
}

void SplineTrackObjectUnit::OnEditorDraw(fc::Gizmos& g) {
    // The unit's stretch across the track, so its sideways choices read in the view.
    fc::Transform& t = GetTransform();
    fc::Transform* parent = t.Parent();
    fc::Vec3 local = t.LocalPosition();
    // Turns a sideways offset into a world point through the parent, because the range is measured
    // in the parent's space; a unit without a parent has local and world space in common.
    auto world = [&](float x) {
        fc::Vec3 p{x, local.y, local.z};
        return parent ? parent->TransformPoint(p) : p;
    };
    g.color = fc::Color::Cyan();
    g.DrawLine(world(positionRange.x), world(positionRange.y));
    g.DrawWireSphere(t.Position(), 0.5f);
}

}  // namespace Utilities::SplineTrack
