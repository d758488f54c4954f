/*
 * Registers the particle renderer, which adds no saved fields to Renderer's.
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(ParticleRenderer);

}  // namespace fc
