#pragma once
// A container of liquid (the blender, the cup): the level of the empty container, the level of
// the full one and the colour to fill with. Its liquid is the first one on it or below it.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/finale/Liquid.h"

namespace Finale {

class LiquidContainer : public fc::Component {
public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;

    // Level to the full level and tint to the fill colour, both tweened.
    virtual void Fill();
    // Level back to the empty level over `duration`; the tint stays.
    virtual void Empty(float duration);

    Finale::Liquid* GetLiquid() const { return _liquid.Get(); }
    fc::Color TargetColor() const { return targetColor; }
    float StartingFill() const { return startingFill; }
    float TargetFill() const { return targetFill; }

protected:
    void SetTargetColor(fc::Color newColor) { targetColor = newColor; }

private:
    float startingFill = 2;
    float targetFill = -0.3f;
    fc::Color targetColor = fc::Color::White();
    fc::Ref<Finale::Liquid> _liquid;
};

}  // namespace Finale
