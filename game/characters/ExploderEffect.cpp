/*
 * Tints a particle system's material and starts it, using references that OnCreate collects.
 */
#include "game/characters/ExploderEffect.h"

#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Characters {

FC_REGISTER_COMPONENT(ExploderEffect);

void ExploderEffect::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("particle", particle);
    v.Field("renderer", renderer);
}

void ExploderEffect::OnCreate() {
    particle = GetComponent<fc::ParticleSystem>();
    // The renderer is reached through the particle system, so without one both references stay
    // empty and Play does nothing.
    if (fc::ParticleSystem* p = particle.Get()) renderer = p->GetRenderer();
}

void ExploderEffect::Play(fc::Color color) {
    // Set on each call before the start, so a reused effect does not depend on its previous
    // colour.
    if (fc::ParticleRenderer* r = renderer.Get()) r->GetMaterial()->SetColor(color);
    if (fc::ParticleSystem* p = particle.Get()) p->Play();
}

}  // namespace Characters
