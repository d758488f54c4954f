#pragma once
// In front of the weighing scale: the crowd that reaches it stops, loses its steering and jumps
// onto the scale, which then weighs it. The player root stays on the jump target afterwards, so
// the crowd sinks with the platform.
#include "game/course/LevelTrigger.h"

namespace Finale {

class WeighingScale;

class WeighingScaleTrigger : public Level::Triggers::LevelTrigger {
    FC_COMPONENT(WeighingScaleTrigger)

public:
    static constexpr float JUMP_HEIGHT = 5;
    static constexpr float JUMP_DURATION = 1.25f;

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;

protected:
    void OnTriggerEvent(fc::Transform& colliderTransform) override;

private:
    fc::Ref<fc::Transform> jumpTarget;
    fc::Ref<WeighingScale> _weighingScale;
};

}  // namespace Finale
