#pragma once
#include "game/core/QuarnCoreSetting.h"

namespace Quarn::Core::Setting {

// The toolbox's place for developer settings; nothing in the game reads it yet.
class QuarnCoreDevSetting : public QuarnCoreSetting {
    FC_ASSET(QuarnCoreDevSetting)

protected:
    std::string Identifier() const override { return "QuarnCoreDevSetting"; }
};

}  // namespace Quarn::Core::Setting
