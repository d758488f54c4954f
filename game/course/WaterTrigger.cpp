#include "game/course/WaterTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/characters/FallSplash.h"
#include "game/characters/GameCharacter.h"
#include "game/core/CourseElement.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(WaterTrigger);
FC_COURSE_ELEMENT(WaterTrigger,
                  {.kind = Level::Course::ElementKind::Water, .what = "a pool of water", .ignoredBesideRamp = true});

// Destroyed, not killed: no death state and no burst; the fruit leaves its group when its
// object goes at the end of the frame. A fruit that runs in splashes where it went in; one that
// fell through a hole into the water below splashed at the hole already.
void WaterTrigger::OnTriggerEntry(fc::Collider& other) {
    if (!other.CompareTag("Player")) return;
    auto* character = other.GetComponent<Characters::GameCharacter>();
    if (!character || !character->Falling()) Characters::FallSplash::At(GetWorld(), other.GetTransform().Position());
    GetWorld().Destroy(&other.GetSceneObject());
}

}  // namespace Level::Triggers
