/*
 * Registers a settings asset that holds three volumes and hands each to a field visitor by name;
 * nothing here applies them to sound.
 */
#include "game/core/QuarnCoreAudioSetting.h"

#include "engine/scene/TypeRegistry.h"

namespace Quarn::Core::Setting {

FC_REGISTER_ASSET(QuarnCoreAudioSetting);

void QuarnCoreAudioSetting::Fields(fc::FieldVisitor& v) {
    v.Field("masterVolume", masterVolume);
    v.Field("effectsVolume", effectsVolume);
    v.Field("musicVolume", musicVolume);
}

}  // namespace Quarn::Core::Setting
