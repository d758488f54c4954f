/*
 * Lets a scene object play a named clip through its world's AudioSystem. Play picks a pitch and
 * goes on to PlayAtPitch, which starts the sound and keeps the voice id that Stop and IsPlaying
 * use later. Enabling the object can start the sound, and disabling it stops a looping one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/UiActions.h"

namespace fc::audio {

FC_REGISTER_COMPONENT(AudioSource);
FC_UI_ACTION(AudioSource, Play);
FC_UI_ACTION(AudioSource, Stop);

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitchMin", pitchMin);
    v.Field("pitchMax", pitchMax);
    v.Field("loop", loop);
    v.Field("playOnEnable", playOnEnable);
    v.Field("bus", bus);
    v.Field("minInterval", minInterval);
}

void AudioSource::RuntimeFields(FieldVisitor& v) { v.Field("_plays", _plays); }

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    // A loop belongs to its object; one-shots ring out.
    if (loop) Stop();
}

void AudioSource::Play() {
    // Limits given in reverse order still work, and equal ones take no random draw.
    float lo = std::min(pitchMin, pitchMax), hi = std::max(pitchMin, pitchMax);
    AudioSystem& audio = AudioSystem::Of(GetWorld());
    PlayAtPitch(hi > lo ? lo + (hi - lo) * audio.GetRandom().Value() : lo);
}

void AudioSource::PlayAtPitch(float pitch) {
    AudioSystem& audio = AudioSystem::Of(GetWorld());
    if (loop) audio.Stop(_voice);
    VoiceId id = audio.Play(clip, volume, pitch, loop, bus, minInterval);
    // A refused play leaves the earlier id in place, so a one-shot still sounding can be stopped.
    if (id.Valid()) {
        _voice = id;
        ++_plays;
    }
}

void AudioSource::Stop() {
    if (World* w = World::Current()) AudioSystem::Of(*w).Stop(_voice);
    _voice = {};
}

bool AudioSource::IsPlaying() const {
    World* w = World::Current();
    return w && AudioSystem::Of(*w).GetMixer().IsPlaying(_voice);
}

}  // namespace fc::audio
