#include "game/course/GroundObject.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/EditorCommands.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/course/GroundGroup.h"
#include "game/course/GroundObjectUnit.h"

namespace Level::Grounds {

FC_REGISTER_COMPONENT(GroundObject);
FC_EDITOR_COMMAND(GroundObject, AddUnits);

void GroundObject::Fields(fc::FieldVisitor& v) {
    v.Field("startDistance", startDistance, fc::FieldHints::Range(0, 100));
    v.Field("spacing", spacing, fc::FieldHints::Range(0, 100));
    v.Field("objectCount", objectCount);
    // "type" names the component itself in the data files.
    // The designers' colour coding of a section, by the same hints the section gives itself.
    v.Field("groundType", type, fc::FieldHints::EnumColours([](int i) { return TypeColor(static_cast<Type>(i)); }));
    v.Field("direction", direction,
            fc::FieldHints::EnumColours([](int i) { return DirectionColor(static_cast<Direction>(i)); }));
    v.Field("startPoint", startPoint);
    v.Field("endPoint", endPoint);
    // The ranges above only guide the editor, while a data file may carry other numbers: 250 is
    // read as 100 and -5 as 0. objectCount has no such limit; zero or less simply builds no slots.
    if (v.IsReading()) {
        // The editor offers these two within 0..100.
        startDistance = std::clamp(startDistance, 0.0f, 100.0f);
        spacing = std::clamp(spacing, 0.0f, 100.0f);
    }
}

void GroundObject::OnEditorValidate() {
    if (!GetSceneObject().ActiveInHierarchy()) return;
    GetSceneObject().SetName(fc::Format(
        "Ground {0} [{1}] [{2}]", {std::to_string(GetTransform().SiblingIndex()), NameOf(type), NameOf(direction)}));
    UpdatePlacement();
}

void GroundObject::AddUnits() {
    std::vector<GroundObjectUnit*> old;
    GetSceneObject().GetComponentsInChildren(old);
    // References rather than raw pointers, because destroying one slot also takes any slot nested
    // below it. The nested one's reference then tests as empty and is skipped.
    std::vector<fc::Ref<fc::SceneObject>> doomed(old.size());
    for (size_t i = 0; i < old.size(); ++i) doomed[i] = &old[i]->GetSceneObject();
    for (const fc::Ref<fc::SceneObject>& o : doomed)
        if (o) GetWorld().DestroyImmediate(o.Get());  // an element's own nested slot may be gone already

    for (int i = 0; i < objectCount; ++i) {
        fc::SceneObject* slot = GetWorld().CreateObject("Object", nullptr, GetSceneObject().GetScene());
        GroundObjectUnit* unit = slot->AddComponent<GroundObjectUnit>();
        // The parent comes first, since the scale and rotation set next are relative to it. Apply
        // comes last because it reads the slot's local yaw and names the slot only once it has a
        // parent.
        slot->GetTransform().SetParent(&GetTransform(), true);
        slot->GetTransform().SetLocalScale({1, 1, 1});
        slot->GetTransform().SetLocalRotation(fc::Quat());
        unit->Apply();
    }
    UpdatePlacement();
}

void GroundObject::UpdatePlacement() {
    fc::Transform* start = startPoint.Get();
    if (!start) return;
    std::vector<GroundObjectUnit*> units;
    GetSceneObject().GetComponentsInChildren(units);
    // The start point's local Z is used directly as the slots' local Z, so both must be measured
    // in the section's space. With the start at 0 and the default distances of 15, four slots land
    // at 15, 30, 45 and 60.
    float z = start->LocalPosition().z + startDistance;
    for (GroundObjectUnit* unit : units) {
        unit->SetLocalPosZ(z);
        z += spacing;
    }
}

fc::Color GroundObject::TypeColor(Type kind) {
    switch (kind) {
        case Type::Straight: return fc::Color::Cyan();
        case Type::Curve: return fc::Color::Yellow();
    }
    // Reached by a number outside the enum, which the colour hint in Fields can pass in through
    // its cast.
    return fc::Color::Clear();
}

fc::Color GroundObject::DirectionColor(Direction heading) {
    switch (heading) {
        case Direction::Forward: return fc::Color::Cyan();
        case Direction::Backward: return fc::Color::Magenta();
        case Direction::Left: return fc::Color::Yellow();
        case Direction::Right: return fc::Color::Green();
    }
    return fc::Color::Clear();
}

void GroundObject::OnEditorDraw(fc::Gizmos& g) {
    // The section's run from start to end in its kind's colour, its ends in its heading's.
    fc::Transform* start = startPoint.Get();
    fc::Transform* end = endPoint.Get();
    // The end point is optional, but without a start point nothing is drawn.
    if (!start) return;
    g.color = TypeColor();
    if (end) g.DrawLine(start->Position(), end->Position());
    g.color = DirectionColor();
    g.DrawWireSphere(start->Position(), 1.0f);
    if (end) g.DrawWireCube(end->Position(), {2, 2, 2});
}

}  // namespace Level::Grounds
