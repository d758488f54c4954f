#pragma once
// The game's volumes from the audio settings asset, and the player's mute switch, saved in the
// preferences under its own key so it holds across restarts.
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/QuarnCoreAudioSetting.h"

namespace Sound {

class SoundSettings final : public fc::Component {
    FC_COMPONENT(SoundSettings)
public:
    static constexpr const char* KEY_MUTED = "audioMuted";

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;

    // The interface's sound button.
    void ToggleMute();

private:
    void Apply();

    fc::Ref<Quarn::Core::Setting::QuarnCoreAudioSetting> audioSetting;
    fc::Ref<fc::UiText> label;  // shows whether sound is on
    // Or an icon that does: a speaker with its waves, or struck through.
    fc::Ref<fc::UiImage> icon;
    std::string onIcon, offIcon;
    bool _muted = false;
};

}  // namespace Sound
