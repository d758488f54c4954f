/*
 * Registers the component and names its picture path and colour as fields.
 */
#include "engine/ui/UiImage.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(UiImage);

void UiImage::Fields(FieldVisitor& v) {
    v.Field("sprite", _sprite);
    v.Field("color", _color);
}

}  // namespace fc
