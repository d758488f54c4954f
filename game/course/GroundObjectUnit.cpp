#include "game/course/GroundObjectUnit.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/EditorCommands.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/course/GroundObjects.h"
#include "game/course/Ramp.h"

namespace Level::Grounds {

FC_REGISTER_COMPONENT(GroundObjectUnit);
FC_EDITOR_COMMAND(GroundObjectUnit, Apply);

using Utilities::Enums::FruitType;

namespace {
// Most catalogue entries refer to a component, while copying needs the object that carries it. An
// empty entry gives null, which Apply takes as nothing to place.
template <class T>
fc::SceneObject* ObjectOf(const fc::Ref<T>& ref) {
    T* c = ref.Get();
    return c ? &c->GetSceneObject() : nullptr;
}
}  // namespace

// All four options are stored whatever the type, so a slot switched from Gate to Fruit and back
// still knows its gate. The instance is stored too, so that a loaded slot can replace its element.
void GroundObjectUnit::Fields(fc::FieldVisitor& v) {
    v.Field("groundObjects", groundObjects);
    // "type" names the component itself in the data files.
    v.Field("slotType", type,
            fc::FieldHints::EnumColours([](int i) { return ColorHint(static_cast<GroundGroup::Type>(i)); }));
    v.Field("fruit", fruit);
    v.Field("gate", gate);
    v.Field("obstacle", obstacle);
    v.Field("ramp", ramp);
    v.Field("instance", instance);
}

void GroundObjectUnit::OnCreate() {
    // A catalogue that is already set is kept; the shared one is only the fallback.
    if (groundObjects) return;
    fc::ContentDatabase* content = fc::ContentDatabase::Main();
    // Anything else under that name leaves the slot without a catalogue.
    if (content) groundObjects = dynamic_cast<GroundObjects*>(content->LoadResource("Ground Objects"));
}

void GroundObjectUnit::OnEditorValidate() {
    if (!GetSceneObject().ActiveInHierarchy()) return;
    UpdateName();
    // Picks up an element whose reference is empty, so that the next Apply replaces it. This
    // relies on Apply keeping the element as the first child.
    if (!instance && GetTransform().ChildCount() > 0) instance = &GetTransform().GetChild(0)->GetSceneObject();
}

// X is forced to the section's middle line and the height is kept, so a slot raised by hand stays
// raised when the row is respaced.
void GroundObjectUnit::SetLocalPosZ(float z) {
    fc::Transform& t = GetTransform();
    t.SetLocalPosition({0, t.LocalPosition().y, z});
}

fc::SceneObject* GroundObjectUnit::ChosenTemplate() const {
    GroundObjects* c = groundObjects.Get();
    if (!c) return nullptr;
    switch (type) {
        case GroundGroup::Type::Fruit:
            switch (fruit) {
                case FruitType::Apple: return ObjectOf(c->apple);
                case FruitType::Orange: return ObjectOf(c->orange);
                case FruitType::Pineapple: return ObjectOf(c->pineapple);
                case FruitType::Strawberry: return ObjectOf(c->strawberry);
                case FruitType::Watermelon: return ObjectOf(c->watermelon);
                case FruitType::Unset:
                case FruitType::All: return nullptr;
            }
            return nullptr;
        case GroundGroup::Type::Gate:
            return gate == GroundGroup::Gate::Double ? ObjectOf(c->doubleGate) : ObjectOf(c->singleGate);
        case GroundGroup::Type::Obstacle:
            switch (obstacle) {
                case GroundGroup::Obstacle::HammerLeft: return ObjectOf(c->hammerLeft);
                case GroundGroup::Obstacle::HammerRight: return ObjectOf(c->hammerRight);
                case GroundGroup::Obstacle::KnifeLeft: return ObjectOf(c->knifeLeft);
                case GroundGroup::Obstacle::KnifeRight: return ObjectOf(c->knifeRight);
                case GroundGroup::Obstacle::GraterLeft: return ObjectOf(c->graterLeft);
                case GroundGroup::Obstacle::GraterRight: return ObjectOf(c->graterRight);
            }
            // An obstacle that declared its own choice brings its own template.
            if (const char* path = SlotChoices::ObstacleTemplate(static_cast<int>(obstacle)))
                if (fc::ContentDatabase* content = fc::ContentDatabase::Main()) return content->LoadTemplate(path);
            return nullptr;
        case GroundGroup::Type::Ramp: return c->ramp.Get();
        case GroundGroup::Type::None: return nullptr;
    }
    return nullptr;
}

void GroundObjectUnit::Apply() {
    // The old element goes before the new one is looked up, so type None or a missing template
    // ends with an empty slot.
    if (fc::SceneObject* old = instance.Get()) GetWorld().DestroyImmediate(old);
    instance.Reset();
    if (type == GroundGroup::Type::None) return;
    fc::SceneObject* original = ChosenTemplate();
    if (!original) return;  // a missing entry leaves the slot empty
    fc::Transform& slot = GetTransform();
    // An unlinked copy where the template stands, taken into the slot as it stands.
    fc::SceneObject* copy = GetWorld().Instantiate(*original, &slot);
    if (!copy) return;
    fc::Transform& t = copy->GetTransform();
    // The template's world pose is set first so that the local height read below comes from it. In
    // an unrotated, unscaled slot at height 2, a template at height 0.5 gets local Y -1.5 and so
    // keeps its world height, while X and Z are then centred on the slot.
    t.SetPositionAndRotation(original->GetTransform().Position(), original->GetTransform().Rotation());
    t.SetAsFirstSibling();
    t.SetLocalPosition({0, t.LocalPosition().y, 0});
    fc::Vec3 own = t.LocalEulerAngles();
    // The template's own tilt stays and only its yaw gives way to the slot's local yaw, which is 0
    // for a slot fresh from AddUnits.
    t.SetLocalEulerAngles({own.x, slot.LocalEulerAngles().y, own.z});
    instance = copy;
    if (type == GroundGroup::Type::Ramp) {
        // Both sides share one template, so the side is set on the copy. It must follow the
        // centring above, which would undo the sideways shift if the Ramp sat on the copy's root.
        if (auto* r = copy->GetComponentInChildren<Level::Collectibles::Ramp>())
            r->SetPlacement(ramp == GroundGroup::Ramp::Right ? Level::Collectibles::Ramp::Placement::Right
                                                             : Level::Collectibles::Ramp::Placement::Left);
    }
    UpdateName();
}

void GroundObjectUnit::UpdateName() {
    fc::Transform& t = GetTransform();
    // The name carries the slot's place among its parent's children, so a slot without a parent
    // keeps its old name. Other children count as well: behind two of them, the first slot is
    // "Object 2". Type None leaves the last brackets empty.
    if (!t.Parent()) return;
    std::string choice;
    switch (type) {
        case GroundGroup::Type::Fruit: choice = NameOf(fruit); break;
        case GroundGroup::Type::Gate: choice = NameOf(gate); break;
        case GroundGroup::Type::Obstacle: choice = NameOf(obstacle); break;
        case GroundGroup::Type::Ramp: choice = NameOf(ramp); break;
        case GroundGroup::Type::None: break;
    }
    GetSceneObject().SetName(
        fc::Format("Object {0} [{1}] [{2}]", {std::to_string(t.SiblingIndex()), NameOf(type), choice}));
}

fc::Color GroundObjectUnit::ColorHint(GroundGroup::Type kind) {
    switch (kind) {
        case GroundGroup::Type::Fruit: return fc::Color::Green();
        case GroundGroup::Type::Gate: return fc::Color::Yellow();
        case GroundGroup::Type::Obstacle: return fc::Color::Red();
        case GroundGroup::Type::Ramp: return {1, 0.6f, 0, 1};
        case GroundGroup::Type::None: return fc::Color::Grey();
    }
    return fc::Color::Grey();
}

void GroundObjectUnit::OnEditorDraw(fc::Gizmos& g) {
    g.color = ColorHint();
    g.DrawWireCube(GetTransform().Position(), {1.5f, 1.5f, 1.5f});
}

}  // namespace Level::Grounds
