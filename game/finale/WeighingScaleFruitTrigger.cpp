/*
 * Moves a fruit that enters the trigger out of its crowd's hierarchy and sends it hopping to one
 * point of a formation. The collider's transform supplies the fruit, the fruit's position index
 * picks the point, and the point's position becomes the jump target. A collider without a
 * GameCharacter is passed over silently, while a missing formation or point ends the handling with
 * a warning.
 */
#include "game/finale/WeighingScaleFruitTrigger.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/GameCharacter.h"
#include "game/core/CustomLogger.h"
#include "game/crowd/GroupFormation.h"

namespace Finale {

FC_REGISTER_COMPONENT(WeighingScaleFruitTrigger);

using Utilities::Helpers::CustomLogger;

void WeighingScaleFruitTrigger::Fields(fc::FieldVisitor& v) {
    LevelTrigger::Fields(v);
    v.Field("formation", formation);
}

Player::Group::GroupFormation* WeighingScaleFruitTrigger::Formation() const { return formation.Get(); }

void WeighingScaleFruitTrigger::OnTriggerEvent(fc::Transform& colliderTransform) {
    LevelTrigger::OnTriggerEvent(colliderTransform);
    auto* fruit = colliderTransform.GetComponent<Characters::GameCharacter>();
    if (!fruit) return;
    Player::Group::GroupFormation* spots = formation.Get();
    if (!spots) {
        CustomLogger::LogWarning(this, "missing formation reference");
        return;
    }
    // Comes before the index check, so a fruit that finds no point has already changed parent.
    colliderTransform.SetParent(spots->GetTransform().Parent(), true);
    const auto& points = spots->Points();
    // With 10 points, index 9 takes the last one, while -1 and 10 end in the warning below, as
    // does an empty reference in the list.
    int index = fruit->PositionIndex();
    // A crowd larger than the formation is a fault of the scene: the extra fruit stays put.
    fc::Transform* spot = index >= 0 && static_cast<size_t>(index) < points.size() ? points[index].Get() : nullptr;
    if (!spot) {
        CustomLogger::LogWarning(this,
                                 fc::Format("no formation point {0} for {1}", {std::to_string(index), fruit->Name()}));
        return;
    }
    fruit->JumpToTarget(spot->Position());
}

}  // namespace Finale
