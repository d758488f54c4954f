/*
 * Registers the component with the engine's type registry; no logic here.
 */
#include "game/ui/FixedJoystick.h"

#include "engine/scene/TypeRegistry.h"

FC_REGISTER_COMPONENT(FixedJoystick);
