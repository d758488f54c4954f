#pragma once
// Drives a liquid's tint on its own material instance.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace fc {
class MeshRenderer;
}

namespace Finale {

class FillColor : public fc::Component {
    FC_COMPONENT(FillColor)

public:
    static constexpr const char* TINT_PROPERTY = "_Tint";
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;

    // Instant writes the tint and nothing else; a tweened change also becomes CurrentColor.
    void Set(fc::Color color, bool instant);

    float Duration() const { return duration; }
    float Delay() const { return delay; }
    fc::Color CurrentColor() const { return _currentColor; }
    // The tint on the material now (white when there is no renderer).
    fc::Color Current() const;

    static int TintId();

private:
    float duration = 2;
    float delay = 0;
    fc::Ease ease = fc::Ease::InBack;
    fc::Ref<fc::MeshRenderer> meshRenderer;
    fc::Color _currentColor = fc::Color::White();
};

}  // namespace Finale
