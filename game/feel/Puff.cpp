#include "game/feel/Puff.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/EffectPool.h"

namespace Feel {

FC_REGISTER_COMPONENT(Puff);

Puff* Puff::At(fc::SceneObject& original, fc::Transform& follow, fc::Color color) {
    using Quarn::Core::Helper::ObjectPooling::EffectPool;
    const fc::Quat rotation = original.GetTransform().Rotation();
    const fc::Vec3 where = follow.Position();
    Puff* puff = nullptr;
    if (EffectPool* pool = EffectPool::For(original))
        puff = dynamic_cast<Puff*>(pool->Take(where, rotation));
    else if (fc::SceneObject* made = follow.GetSceneObject().GetWorld().Instantiate(original, where, rotation))
        puff = made->GetComponent<Puff>();
    if (puff) puff->Play(follow, color);
    return puff;
}

void Puff::Fields(fc::FieldVisitor& v) { v.Field("offset", offset); }

void Puff::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_follow", _follow);
    v.Field("_plays", _plays);
}

void Puff::OnCreate() { _particles = GetComponent<fc::ParticleSystem>(); }

void Puff::Play(fc::Transform& follow, fc::Color color) {
    ++_plays;
    _follow = &follow;
    Follow();
    if (fc::ParticleSystem* p = _particles.Get()) {
        p->startColor = color;
        p->Play();
    }
}

// The particles ride along with the object (the template's systems follow it), so a puff of a
// running fruit is not left behind on the track.
void Puff::OnFrame() { Follow(); }

void Puff::Follow() {
    if (fc::Transform* f = _follow.Get()) GetTransform().SetPosition(f->Position() + offset);
}

}  // namespace Feel
