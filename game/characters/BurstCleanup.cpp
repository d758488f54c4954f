/*
 * Watches the particle system on its own object and, once it has been alive and then died, retires
 * the object to its pool or destroys it.
 */
#include "game/characters/BurstCleanup.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/PoolableComponent.h"

namespace Characters {

FC_REGISTER_COMPONENT(BurstCleanup);

void BurstCleanup::RuntimeFields(fc::FieldVisitor& v) { v.Field("_played", _played); }

void BurstCleanup::OnCreate() { _particles = GetComponent<fc::ParticleSystem>(); }

void BurstCleanup::OnFrame() {
    fc::ParticleSystem* p = _particles.Get();
    if (!p) return;
    if (p->IsAlive()) {
        // A burst that has not emitted yet is not alive either; without this flag it would be
        // removed before it played.
        _played = true;
    } else if (_played) {
        // Cleared first, so the removal is asked for once per playing.
        _played = false;
        if (auto* poolable = GetComponent<Quarn::Core::Helper::ObjectPooling::PoolableComponent>())
            poolable->Retire();
        else
            GetWorld().Destroy(&GetSceneObject());
    }
}

}  // namespace Characters
