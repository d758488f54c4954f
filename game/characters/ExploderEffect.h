#pragma once
// The burst of a dying fruit: its particles take the fruit's colour.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/core/PoolableComponent.h"

namespace fc {
class ParticleSystem;
class ParticleRenderer;
}  // namespace fc

namespace Characters {

class ExploderEffect : public Quarn::Core::Helper::ObjectPooling::PoolableComponent {
    FC_COMPONENT(ExploderEffect)

public:
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void Play(fc::Color color);

private:
    fc::Ref<fc::ParticleSystem> particle;
    fc::Ref<fc::ParticleRenderer> renderer;
};

}  // namespace Characters
