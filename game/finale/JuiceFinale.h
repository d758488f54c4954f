#pragma once
// The end of a juice level: when the first fruit crosses the finish line, the camera leaves the
// crowd for a view of the juice bar, the rest of the crowd jumps into the blender after it, the
// fruits are blended away under the rising juice, and once everything has landed the juice is
// poured into the cup.
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace fc {
class Transform;
}

namespace Level::Triggers {
class FinishlineTrigger;
}

namespace Finale {

class PourLiquidSequence;

class JuiceFinale : public fc::Component {
    FC_COMPONENT(JuiceFinale)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    PourLiquidSequence* Pour() const;

private:
    void OnCompleted();
    void JumpTheRestIn();
    void BlendFruits();
    void StartPour();
    void FlyCamera();

    fc::Ref<PourLiquidSequence> pour;
    fc::Ref<Level::Triggers::FinishlineTrigger> finishLine;
    fc::Ref<fc::Transform> cameraView;  // where the main camera watches the juice bar from; optional
    float cameraDelay = 0.3f;
    float cameraDuration = 1.6f;
    fc::Ease cameraEase = fc::Ease::InOutQuad;
    float catchUpDelay = 0.1f;  // seconds after completed: fruits crossing in the same step jump by themselves
    float spread = 1.2f;        // how far from the jump target the followers land, so they do not stack
    float blendDelay = 2.7f;
    float blendDuration = 0.5f;
    float pourDelay = 3.4f;
    bool _finished = false;
};

}  // namespace Finale
