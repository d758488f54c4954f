#pragma once
#include "game/core/QuarnCoreSetting.h"

namespace Quarn::Core::Setting {

// The toolbox's place for audio settings: how loud the whole game, its effects and its music are.
class QuarnCoreAudioSetting : public QuarnCoreSetting {
    FC_ASSET(QuarnCoreAudioSetting)
public:
    void Fields(fc::FieldVisitor& v) override;
    float MasterVolume() const { return masterVolume; }
    float EffectsVolume() const { return effectsVolume; }
    float MusicVolume() const { return musicVolume; }

protected:
    std::string Identifier() const override { return "QuarnCoreAudioSetting"; }

private:
    float masterVolume = 1;
    float effectsVolume = 1;
    float musicVolume = 0.5f;
};

}  // namespace Quarn::Core::Setting
