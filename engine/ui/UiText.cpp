/*
 * Registers the label component and names its text, colour and font size as fields.
 */
#include "engine/ui/UiText.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(UiText);

void UiText::Fields(FieldVisitor& v) {
    v.Field("text", _text);
    v.Field("color", _color);
    v.Field("fontSize", _fontSize);
}

}  // namespace fc
