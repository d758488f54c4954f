#include "game/course/FruitCollectible.h"

#include <string>

#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/CourseElement.h"
#include "game/crowd/GroupManager.h"

namespace Level::Collectibles {

using Utilities::Enums::MathOperation;

FC_REGISTER_COMPONENT(FruitCollectible);
FC_COURSE_ELEMENT(FruitCollectible, {.kind = Level::Course::ElementKind::Pickup,
                                     .what = "a pickup",
                                     .waiting = [](const fc::Component& c) {
                                         return !static_cast<const FruitCollectible&>(c).Triggered();
                                     }});

void FruitCollectible::Fields(fc::FieldVisitor& v) {
    LevelTrigger::Fields(v);
    // The colour hints receive the enum as a plain number, so each lambda casts it back before
    // looking up the colour.
    v.Field("placement", placement,
            fc::FieldHints::EnumColours([](int i) { return PlacementColor(static_cast<Placement>(i)); }));
    v.Field("fruit", fruit, fc::FieldHints::EnumColours([](int i) { return FruitColor(static_cast<FruitType>(i)); }));
    v.Field("placementRange", placementRange);
}

void FruitCollectible::OnEditorValidate() {
    // An object that is inactive, itself or through a parent, keeps its name and position.
    if (!GetSceneObject().ActiveInHierarchy()) return;
    GetSceneObject().SetName(std::string("Fruit Collectible (") + Utilities::Enums::FruitTypeName(fruit) + ")");
    UpdatePlacement();
}

void FruitCollectible::UpdatePlacement() {
    fc::Transform& t = GetTransform();
    fc::Vec3 p = t.LocalPosition();
    // Only x is replaced; the height and the distance along the track stay as the level designer
    // set them. The random source is passed along for placements that need a draw.
    p.x = Utilities::Enums::PlacementX(placement, placementRange, fc::Random::Main());
    t.SetLocalPosition(p);
}

// The pickup's own kind joins, whatever the fruit that touched it; the pickup goes either way.
void FruitCollectible::OnTriggerEvent(fc::Transform& colliderTransform) {
    // The manager is searched for from the touching transform upwards, since the fruit itself need
    // not carry it. With no group above, the pickup stays active and can still be collected.
    auto* group = colliderTransform.GetComponentInParent<Player::Group::GroupManager>();
    if (!group) return;
    group->ModifyGroup(MathOperation::Add, 1, fruit);
    GetSceneObject().SetActive(false);
}

fc::Color FruitCollectible::FruitColor(FruitType f) {
    switch (f) {
        case FruitType::Apple: return fc::Color::Red();
        case FruitType::Orange: return {1, 0.5f, 0, 1};
        case FruitType::Pineapple: return fc::Color::Yellow();
        case FruitType::Strawberry: return fc::Color::Magenta();
        case FruitType::Watermelon: return fc::Color::Green();
        case FruitType::Unset:
        case FruitType::All: break;
    }
    // Unset and All, which name no single kind, end up white.
    return fc::Color::White();
}

fc::Color FruitCollectible::PlacementColor(Placement p) { return Utilities::Enums::PlacementColor(p); }

}  // namespace Level::Collectibles
