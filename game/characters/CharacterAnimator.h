/*
 * Lets other code ask for a run, a jump or a stop without knowing the machine's parameter names.
 * Those three requests are triggers, while standing on the ground is a bool that the caller must
 * set both ways.
 */
#pragma once
// Drives the character's animation state machine through its four parameters.
#include "engine/base/Object.h"
#include "engine/render/AnimationStateMachine.h"
#include "engine/scene/Component.h"

namespace Characters {

class CharacterAnimator : public fc::Component {
    FC_COMPONENT(CharacterAnimator)

public:
    // These texts must match the state machine's parameters exactly, including the space in "Stop
    // Running".
    static constexpr const char* RUN = "Run";
    static constexpr const char* JUMP = "Jump";
    static constexpr const char* STOP_RUNNING = "Stop Running";
    static constexpr const char* IS_GROUNDED = "Grounded";

    void AddCompanions(fc::SceneObject& o) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;

    void Run() { Trigger(RUN); }
    void Jump() { Trigger(JUMP); }
    void StopRunning() { Trigger(STOP_RUNNING); }
    void SetGrounded(bool grounded);
    // Null when the object has no machine, so callers must check.
    fc::AnimationStateMachine* Machine() const { return animator.Get(); }

private:
    void Trigger(const char* parameter);

    // Filled in OnCreate; the commands have no machine to act on before that.
    fc::Ref<fc::AnimationStateMachine> animator;
};

}  // namespace Characters
