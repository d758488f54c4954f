/*
 * Registers the text component and lists its saved fields under the names used as keys in data.
 */
#include "engine/render/Text3D.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(Text3D);

void Text3D::Fields(FieldVisitor& v) {
    v.Field("text", _text);
    v.Field("color", _color);
    v.Field("fontSize", _fontSize);
    v.Field("scale", _scale);
    v.Field("alignment", _alignment);
}

}  // namespace fc
