#pragma once
// Draws a particle system's live particles as camera-facing quads with its material. A particle
// system adds one beside itself; its material is what the game tints ("_Color").
#include "engine/render/Renderer.h"

namespace fc {

class ParticleRenderer final : public Renderer {
    FC_COMPONENT(ParticleRenderer)
};

}  // namespace fc
