/*
 * Passes character commands on to the animation state machine on the same object, adding that
 * machine when it is missing.
 */
#include "game/characters/CharacterAnimator.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Characters {

FC_REGISTER_COMPONENT(CharacterAnimator);

void CharacterAnimator::AddCompanions(fc::SceneObject& o) {
    // A machine already on the object is kept, along with its set-up.
    if (!o.GetComponent<fc::AnimationStateMachine>()) o.AddComponent<fc::AnimationStateMachine>();
}

void CharacterAnimator::RuntimeFields(fc::FieldVisitor& v) { v.Field("animator", animator); }

// Looked up once, so a machine added after this point is not used.
void CharacterAnimator::OnCreate() { animator = GetComponent<fc::AnimationStateMachine>(); }

void CharacterAnimator::SetGrounded(bool grounded) {
    // Without a machine the call does nothing.
    if (fc::AnimationStateMachine* m = animator.Get()) m->SetBool(IS_GROUNDED, grounded);
}

void CharacterAnimator::Trigger(const char* parameter) {
    if (fc::AnimationStateMachine* m = animator.Get()) m->SetTrigger(parameter);
}

}  // namespace Characters
