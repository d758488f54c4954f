#pragma once
// The blender's splash and the cup's rising effect switch the same way: a playing effect stops
// emitting and lets its particles ring out, a stopped one starts. No effect, nothing to switch.
#include "engine/render/ParticleSystem.h"

namespace Finale {

inline void ToggleParticles(fc::ParticleSystem* particles) {
    if (!particles) return;
    if (particles->IsPlaying())
        particles->Stop(true, fc::ParticleStopMode::StopEmitting);
    else
        particles->Play();
}

}  // namespace Finale
