/*
 * Registers the sprite renderer and lists its saved fields after the materials of its base.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Field("sprite", _sprite);
    v.Field("color", _color);
    v.Field("size", _size);
}

}  // namespace fc
