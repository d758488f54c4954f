/*
 * Hands an arriving crowd over from the track to the scale. The trigger event stops the track
 * mover, switches off input and starts a jump of the crowd's parent object; the end of that jump
 * starts the weighing and attaches the parent to the jump target. The scale itself is looked up
 * once, on creation, and used only after the landing.
 */
#include "game/finale/WeighingScaleTrigger.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/CustomLogger.h"
#include "game/crowd/GroupController.h"
#include "game/crowd/GroupManager.h"
#include "game/crowd/SplineTrackPlayerMover.h"
#include "game/finale/WeighingScale.h"

namespace Finale {

FC_REGISTER_COMPONENT(WeighingScaleTrigger);

using Player::Group::GroupManager;
using Utilities::Helpers::CustomLogger;

void WeighingScaleTrigger::Fields(fc::FieldVisitor& v) {
    LevelTrigger::Fields(v);
    v.Field("jumpTarget", jumpTarget);
}

void WeighingScaleTrigger::RuntimeFields(fc::FieldVisitor& v) {
    LevelTrigger::RuntimeFields(v);
    v.Field("_weighingScale", _weighingScale);
}

// A failed lookup is not reported here: the null stays in _weighingScale and leads to a warning
// when the jump completes.
void WeighingScaleTrigger::OnCreate() {
    _weighingScale = GetComponentInParent<WeighingScale>();
    LevelTrigger::OnCreate();
}

void WeighingScaleTrigger::OnTriggerEvent(fc::Transform& colliderTransform) {
    LevelTrigger::OnTriggerEvent(colliderTransform);
    // The track mover has to let go before the jump moves the same crowd. A missing mover only
    // warns, since the jump does not depend on it.
    if (auto* mover = colliderTransform.GetComponentInParent<Player::Movement::SplineTrackPlayerMover>())
        mover->Stop();
    else
        CustomLogger::LogWarning(this, "no track mover above the arriving fruit");
    GroupManager* group = colliderTransform.GetComponentInParent<GroupManager>();
    if (!group) {
        CustomLogger::LogWarning(this, "no crowd above the arriving fruit");
        return;
    }
    // Input goes off before the references are checked, so it is off even when no jump follows.
    if (auto* controller = group->Controller()) controller->DisableInput();
    fc::Transform* root = group->GetTransform().Parent();
    fc::Transform* target = jumpTarget.Get();
    if (!root || !target) {
        CustomLogger::LogWarning(this, "missing jumpTarget reference or player root");
        return;
    }
    // The jump takes 1.25 s, and the trigger, crowd or root may be gone by its end. The callback
    // therefore keeps references and asks each one again with Get() instead of holding raw
    // pointers.
    fc::Ref<WeighingScaleTrigger> self(this);
    fc::Ref<GroupManager> crowd(group);
    fc::Ref<fc::Transform> rootRef(root);
    fc::tween::Jump(*root, target->Position(), JUMP_HEIGHT, 1, JUMP_DURATION, false).OnComplete([self, crowd, rootRef] {
        WeighingScaleTrigger* t = self.Get();
        if (!t) return;
        if (WeighingScale* scale = t->_weighingScale.Get())
            scale->Interact(crowd.Get());
        else
            CustomLogger::LogWarning(t, "no weighing scale on or above the trigger");
        // The root is attached only after Interact has been called, and even when there was no
        // scale to call.
        fc::Transform* r = rootRef.Get();
        fc::Transform* j = t->jumpTarget.Get();
        if (r && j) r->SetParent(j, true);
    });
}

}  // namespace Finale
