/*
 * Detaches an entering player-tagged collider's object from its parent, so the crowd no longer
 * carries it; other colliders are ignored.
 */
#include "game/finale/BlenderTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Finale {

FC_REGISTER_COMPONENT(BlenderTrigger);

void BlenderTrigger::OnTriggerEntry(fc::Collider& other) {
    if (!other.CompareTag(PLAYER_TAG)) return;
    other.GetTransform().SetParent(nullptr, true);
}

}  // namespace Finale
