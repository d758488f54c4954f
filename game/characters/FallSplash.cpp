#include "game/characters/FallSplash.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/EffectPool.h"
#include "game/flow/Settings.h"

namespace Characters {

FC_REGISTER_COMPONENT(FallSplash);

void FallSplash::At(fc::World& world, fc::Vec3 where) {
    using Quarn::Core::Helper::ObjectPooling::EffectPool;
    PlayerSettings* settings = Settings::Player();
    fc::SceneObject* original = settings ? settings->FallSplashTemplate() : nullptr;
    if (!original) return;
    const fc::Quat rotation = original->GetTransform().Rotation();
    FallSplash* splash = nullptr;
    if (EffectPool* pool = EffectPool::For(*original))
        splash = dynamic_cast<FallSplash*>(pool->Take(where, rotation));
    else if (fc::SceneObject* made = world.Instantiate(*original, where, rotation))
        splash = made->GetComponent<FallSplash>();
    if (splash) splash->Play();
}

void FallSplash::Fields(fc::FieldVisitor& v) { v.Field("color", color); }

void FallSplash::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_particles", _particles);
    v.Field("_splashes", _splashes);
}

void FallSplash::OnCreate() { _particles = GetComponent<fc::ParticleSystem>(); }

void FallSplash::Play() {
    ++_splashes;
    if (fc::ParticleSystem* p = _particles.Get()) {
        if (fc::ParticleRenderer* r = p->GetRenderer()) r->GetMaterial()->SetColor(color);
        p->Play();
    }
    if (auto* sound = GetComponent<fc::audio::AudioSource>()) sound->Play();
}

}  // namespace Characters
