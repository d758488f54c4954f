#pragma once
// Drives a liquid's fill level on its own material instance. The level is in the liquid shader's
// units: a larger value shows an emptier container.
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace fc {
class MeshRenderer;
}

namespace Finale {

class FillAmount : public fc::Component {
    FC_COMPONENT(FillAmount)

public:
    static constexpr const char* FILL_PROPERTY = "_FillAmount";
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;

    // Instant writes the level at once; otherwise it is tweened from where it stands.
    void Set(float fill, bool instant);
    // Back to the empty level over `duration`, with no delay and the default easing.
    void SetEmpty(float val, float duration);

    float Duration() const { return duration; }
    float Delay() const { return delay; }
    fc::Ease GetEase() const { return ease; }
    // The level on the material now (0 when there is no renderer).
    float Current() const;

    static int FillId();

private:
    float duration = 2;
    float delay = 0;
    fc::Ease ease = fc::Ease::InBack;
    fc::Ref<fc::MeshRenderer> meshRenderer;
};

}  // namespace Finale
