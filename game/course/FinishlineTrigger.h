#pragma once
// The finish line: every crossing fruit jumps onto the target; the first one completes the level
// and starts the juice container filling.
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "game/course/LevelTrigger.h"

namespace Level::Triggers {

class FinishlineTrigger : public LevelTrigger {
    FC_COMPONENT(FinishlineTrigger)

public:
    fc::Transform* Target() const { return target.Get(); }
    float Power() const { return power; }
    float Duration() const { return duration; }
    fc::Ease GetEase() const { return ease; }
    bool ChangedState() const { return _changedState; }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;

protected:
    void OnTriggerEvent(fc::Transform& colliderTransform) override;

private:
    void JumpToTarget(fc::Transform& colliderTransform);

    fc::Ref<fc::Transform> target;
    float power = 10;
    float duration = 2;
    float delay = 0;
    fc::Ease ease = fc::Ease::InBack;
    // Never cleared: the line lives in the level scene, which is loaded anew for every level.
    bool _changedState = false;
};

}  // namespace Level::Triggers
