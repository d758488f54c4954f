#pragma once
// A liquid mesh: its level, tint and wobble, each driven by its own component beside this one.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/finale/FillAmount.h"
#include "game/finale/FillColor.h"
#include "game/finale/Wobble.h"

namespace Finale {

class Liquid : public fc::Component {
    FC_COMPONENT(Liquid)

public:
    void AddCompanions(fc::SceneObject& o) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;

    // Level and tint tweened side by side.
    void SetFillAndColor(float fill, fc::Color color);

    Finale::Wobble* GetWobble() const { return _wobble.Get(); }
    Finale::FillAmount* GetFillAmount() const { return _fillAmount.Get(); }
    Finale::FillColor* GetFillColor() const { return _fillColor.Get(); }

private:
    fc::Ref<Finale::Wobble> _wobble;
    fc::Ref<Finale::FillAmount> _fillAmount;
    fc::Ref<Finale::FillColor> _fillColor;
};

}  // namespace Finale
