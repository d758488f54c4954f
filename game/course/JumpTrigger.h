#pragma once
// A jump pad: every fruit that enters is thrown in one arc onto the target point.
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "game/course/ITriggerEvent.h"
#include "game/course/LevelTrigger.h"

namespace Level::Triggers {

class JumpTrigger : public LevelTrigger, public ITriggerEvent {
    FC_COMPONENT(JumpTrigger)

public:
    fc::Transform* Target() const { return target.Get(); }
    float Power() const { return power; }
    float Duration() const { return duration; }
    fc::Ease GetEase() const { return ease; }

    void Fields(fc::FieldVisitor& v) override;
    void TriggerEvent(fc::Transform& colliderTransform) override;

protected:
    void OnTriggerEvent(fc::Transform& colliderTransform) override;

private:
    fc::Ref<fc::Transform> target;
    float power = 5;
    float duration = 1.5f;
    float delay = 0;
    fc::Ease ease = fc::Ease::InBack;
    // Designer-bound actions offered at the jump's start and end; the jump itself raises neither.
    std::vector<fc::ClickBinding> onStart;
    std::vector<fc::ClickBinding> onEnd;
};

}  // namespace Level::Triggers
