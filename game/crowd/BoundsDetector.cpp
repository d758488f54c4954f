/*
 * Looks for PlayerBounds on whatever enters the volume and stores whether its side matches, for
 * callers to poll through Intersecting.
 */
#include "game/crowd/BoundsDetector.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/crowd/PlayerBounds.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(BoundsDetector);

void BoundsDetector::Fields(fc::FieldVisitor& v) { v.Field("side", side); }

void BoundsDetector::RuntimeFields(fc::FieldVisitor& v) { v.Field("intersecting", intersecting); }

void BoundsDetector::OnTriggerEntry(fc::Collider& other) {
    const PlayerBounds* bounds = other.GetSceneObject().GetComponent<PlayerBounds>();
    // Overwritten on each entry, so an object without PlayerBounds, or with the other side's, sets
    // it back to false.
    intersecting = bounds && bounds->Side() == side;
}

void BoundsDetector::SetPosition(fc::Vec3 position) { GetTransform().SetPosition(position); }

}  // namespace Player::Group
