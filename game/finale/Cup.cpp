#include "game/finale/Cup.h"

#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/CustomLogger.h"
#include "game/finale/Blender.h"
#include "game/finale/ParticleToggle.h"

namespace Finale {

FC_REGISTER_COMPONENT(Cup);

void Cup::Fields(fc::FieldVisitor& v) {
    LiquidContainer::Fields(v);
    v.Field("targetLocalPosY", targetLocalPosY);
    v.Field("moveUpDuration", moveUpDuration);
    v.Field("moveUpDelay", moveUpDelay);
    v.Field("ease", ease);
}

void Cup::RuntimeFields(fc::FieldVisitor& v) {
    LiquidContainer::RuntimeFields(v);
    v.Field("_particle", _particle);
    v.Field("_particleRenderer", _particleRenderer);
}

void Cup::OnCreate() {
    _particle = GetComponentInChildren<fc::ParticleSystem>(true);
    _particleRenderer = _particle ? _particle->GetRenderer() : nullptr;
}

fc::ParticleSystem* Cup::Particles() const { return _particle.Get(); }

void Cup::SetColor() {
    Blender* blender = Blender::Instance();
    // With no blender the stored colour stays as it was, and a later Fill uses that one.
    if (!blender) {
        Utilities::Helpers::CustomLogger::LogWarning(this, "no blender to take the colour from");
        return;
    }
    SetTargetColor(blender->TargetColor());
    if (fc::ParticleRenderer* r = _particleRenderer.Get()) r->GetMaterial()->SetColor(TargetColor());
}

void Cup::PlayParticles() {
    fc::ParticleSystem* p = Particles();
    // This toggle starts a stopped effect, and the one in OnComplete ends it. With the default
    // delay of 0 and duration of 2, that is two seconds later.
    ToggleParticles(p);
    if (!p) return;
    fc::tween::LocalMoveY(p->GetTransform(), targetLocalPosY, moveUpDuration)
        .SetDelay(moveUpDelay)
        .SetEase(ease)
        .OnComplete([self = fc::Ref<Cup>(this)] {
            // The climb can outlast the cup, so the callback goes through a reference.
            if (Cup* c = self.Get()) ToggleParticles(c->Particles());
        });
}

}  // namespace Finale
