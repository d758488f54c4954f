#pragma once
// The copy of a gate's text and icon left behind when the crowd runs through: it pops up to full
// size, rises and fades away. One lent by a pool goes back to it once faded and shows at full
// opacity the next time.
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/tween/Ease.h"
#include "game/core/PoolableComponent.h"

namespace Level::Gates {

class GatePopupText : public Quarn::Core::Helper::ObjectPooling::PoolableComponent {
    FC_COMPONENT(GatePopupText)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;

    // The sprite is a picture path, as the gate's icon shows it.
    void Show(const std::string& text, const std::string& sprite);

private:
    float fadeDelay = 0.5f;
    float fadeDuration = 0.2f;
    float moveUpDuration = 0.3f;
    float moveUpHeight = 2;
    float popDuration = 0.3f;
    fc::Ease popEase = fc::Ease::OutBack;
    fc::Ref<fc::SpriteRenderer> spriteRenderer;
    fc::Ref<fc::Text3D> _tmp;
    float _labelAlpha = 1;  // the template's opacities, given back before each showing
    float _iconAlpha = 1;
};

}  // namespace Level::Gates
