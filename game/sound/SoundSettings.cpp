#include "game/sound/SoundSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiActions.h"

namespace Sound {

FC_REGISTER_COMPONENT(SoundSettings);
FC_UI_ACTION(SoundSettings, ToggleMute);

void SoundSettings::Fields(fc::FieldVisitor& v) {
    v.Field("audioSetting", audioSetting);
    v.Field("label", label);
    v.Field("icon", icon);
    v.Field("onIcon", onIcon);
    v.Field("offIcon", offIcon);
}

void SoundSettings::RuntimeFields(fc::FieldVisitor& v) { v.Field("_muted", _muted); }

void SoundSettings::OnEnable() {
    _muted = fc::Preferences::Main().GetInt(KEY_MUTED, 0) != 0;
    Apply();
}

void SoundSettings::ToggleMute() {
    _muted = !_muted;
    fc::Preferences::Main().SetInt(KEY_MUTED, _muted ? 1 : 0);
    Apply();
}

void SoundSettings::Apply() {
    fc::audio::Volumes v;
    if (audioSetting) {
        v.master = audioSetting->MasterVolume();
        v.effects = audioSetting->EffectsVolume();
        v.music = audioSetting->MusicVolume();
    }
    v.muted = _muted;
    fc::audio::AudioSystem::Of(GetWorld()).GetMixer().SetVolumes(v);
    if (label) label->SetText(_muted ? "SOUND OFF" : "SOUND ON");
    if (icon) icon->SetSprite(_muted ? offIcon : onIcon);
}

}  // namespace Sound
