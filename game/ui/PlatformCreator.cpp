/*
 * Registers the component with the type registry and does nothing else.
 */
#include "game/ui/PlatformCreator.h"

#include "engine/scene/TypeRegistry.h"

FC_REGISTER_COMPONENT(PlatformCreator);
