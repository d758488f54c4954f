#pragma once
// The cup the juice is poured into: it takes the blender's colour and plays a rising effect of
// that colour while it fills.
#include "engine/tween/Ease.h"
#include "game/finale/LiquidContainer.h"

namespace fc {
class ParticleSystem;
class ParticleRenderer;
}  // namespace fc

namespace Finale {

class Cup : public LiquidContainer {
    FC_COMPONENT(Cup)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;

    // Takes the blender's colour for the fill and for the particles.
    void SetColor();
    // Plays (or restarts) the particles while they rise to their height.
    void PlayParticles();

    fc::ParticleSystem* Particles() const;

private:
    float targetLocalPosY = 0.5f;
    float moveUpDuration = 2;
    float moveUpDelay = 0;
    fc::Ease ease = fc::Ease::Linear;
    fc::Ref<fc::ParticleSystem> _particle;
    fc::Ref<fc::ParticleRenderer> _particleRenderer;
};

}  // namespace Finale
