#include "game/course/FallTrigger.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/FallSplash.h"
#include "game/characters/GameCharacter.h"
#include "game/core/CourseElement.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(FallTrigger);
FC_COURSE_ELEMENT(FallTrigger,
                  {.kind = Level::Course::ElementKind::Water, .what = "a hole", .ignoredBesideRamp = true});

void FallTrigger::OnTriggerEvent(fc::Transform& colliderTransform) { TriggerEvent(colliderTransform); }

// The splash marks where the fruit went in; one that hops over the hole does not fall.
void FallTrigger::TriggerEvent(fc::Transform& colliderTransform) {
    auto* character = colliderTransform.GetComponent<Characters::GameCharacter>();
    if (character && character->ActivateRigidbody())
        Characters::FallSplash::At(GetWorld(), colliderTransform.Position());
}

}  // namespace Level::Triggers
