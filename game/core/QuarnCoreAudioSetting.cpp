#include "game/core/QuarnCoreAudioSetting.h"

#include "engine/scene/TypeRegistry.h"

namespace Quarn::Core::Setting {
FC_REGISTER_ASSET(QuarnCoreAudioSetting);
}
