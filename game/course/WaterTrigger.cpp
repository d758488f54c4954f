#include "game/course/WaterTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(WaterTrigger);

// Destroyed, not killed: no death state and no burst; the fruit leaves its group when its
// object goes at the end of the frame.
void WaterTrigger::OnTriggerEntry(fc::Collider& other) {
    if (other.CompareTag("Player")) GetWorld().Destroy(&other.GetSceneObject());
}

}  // namespace Level::Triggers
