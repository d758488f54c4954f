/*
 * Registers a settings asset that adds no fields of its own.
 */
#include "game/core/QuarnCoreDevSetting.h"

#include "engine/scene/TypeRegistry.h"

namespace Quarn::Core::Setting {
FC_REGISTER_ASSET(QuarnCoreDevSetting);
}
