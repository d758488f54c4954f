/*
 * Registers EnvironmentPalette as a component; its behaviour is defined inline in the header.
 */
#include "game/ui/EnvironmentPalette.h"

#include "engine/scene/TypeRegistry.h"

namespace UI {
FC_REGISTER_COMPONENT(EnvironmentPalette);
}
