#pragma once
// A small pooled puff of particles that stays with what it came from while it plays: a fruit
// that has just joined the crowd, the crowd that has just landed. It goes back to its pool once
// its particles have died (the template's burst cleanup sees to that).
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/PoolableComponent.h"

namespace Feel {

class Puff : public Quarn::Core::Helper::ObjectPooling::PoolableComponent {
    FC_COMPONENT(Puff)

public:
    // A puff of `original` over `follow`, from the effect pool when there is one; null when none
    // is free (the screen already shows as many as the pool holds).
    static Puff* At(fc::SceneObject& original, fc::Transform& follow, fc::Color color);

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;
    void Play(fc::Transform& follow, fc::Color color);

    fc::Transform* Following() const { return _follow.Get(); }
    int Plays() const { return _plays; }

private:
    void Follow();

    fc::Vec3 offset{0, 0.45f, 0};  // above the followed object's origin
    fc::Ref<fc::ParticleSystem> _particles;
    fc::Ref<fc::Transform> _follow;
    int _plays = 0;
};

}  // namespace Feel
