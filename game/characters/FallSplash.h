#pragma once
// The splash where a fruit drops into a hole or runs into the water: a spray of drops in the
// water's colour and the splash's sound, both on the splash's own template
// (`PlayerSettings.fallSplashTemplate`). The fruit itself is not killed: it has no death effects.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/core/PoolableComponent.h"

namespace fc {
class ParticleSystem;
class World;
}  // namespace fc

namespace Characters {

class FallSplash : public Quarn::Core::Helper::ObjectPooling::PoolableComponent {
    FC_COMPONENT(FallSplash)

public:
    // A splash at `where` (the point the fruit went in), from the effect pool when there is one.
    static void At(fc::World& world, fc::Vec3 where);

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void Play();

private:
    fc::Color color{0.75f, 0.9f, 1, 0.9f};
    fc::Ref<fc::ParticleSystem> _particles;
    int _splashes = 0;
};

}  // namespace Characters
