#pragma once
#include "game/core/QuarnCoreSetting.h"

namespace Quarn::Core::Setting {

// The toolbox's place for audio settings; nothing in the game reads it yet.
class QuarnCoreAudioSetting : public QuarnCoreSetting {
    FC_ASSET(QuarnCoreAudioSetting)

protected:
    std::string Identifier() const override { return "QuarnCoreAudioSetting"; }
};

}  // namespace Quarn::Core::Setting
