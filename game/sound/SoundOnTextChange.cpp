#include "game/sound/SoundOnTextChange.h"

#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Sound {

FC_REGISTER_COMPONENT(SoundOnTextChange);

void SoundOnTextChange::Fields(fc::FieldVisitor& v) { v.Field("once", once); }

void SoundOnTextChange::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_lastText", _lastText);
    v.Field("_played", _played);
}

void SoundOnTextChange::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::audio::AudioSource>()) o.AddComponent<fc::audio::AudioSource>();
}

void SoundOnTextChange::OnEnable() {
    // What the text says when it appears is the starting point, not a change.
    if (const auto* text = GetComponent<fc::Text3D>()) _lastText = text->Text();
}

void SoundOnTextChange::OnFrame() {
    const auto* text = GetComponent<fc::Text3D>();
    if (!text || text->Text() == _lastText) return;
    _lastText = text->Text();
    // A hidden display counts silently, and clearing it is no news.
    if (_lastText.empty() || !text->IsActiveAndEnabled() || (once && _played > 0)) return;
    if (auto* source = GetComponent<fc::audio::AudioSource>()) {
        source->Play();
        ++_played;
    }
}

}  // namespace Sound
