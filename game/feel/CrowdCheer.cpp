#include "game/feel/CrowdCheer.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"

namespace Feel {

FC_REGISTER_COMPONENT(CrowdCheer);

namespace {
// Clip lengths, for the cheer's length: the bank's own when it has the clip.
float ClipSeconds(fc::World& world, const std::string& clip) {
    const fc::audio::AudioClip* c = fc::audio::AudioSystem::Of(world).Find(clip);
    return c ? c->Seconds() : 0.0f;
}
}  // namespace

void CrowdCheer::Fields(fc::FieldVisitor& v) {
    v.Field("celebration", celebration);
    v.Field("fanfare", fanfare);
    v.Field("applause", applause);
    v.Field("longApplause", longApplause);
    v.Field("whistle", whistle);
    v.Field("fruitsPerLayer", fruitsPerLayer);
    v.Field("maxLayers", maxLayers);
    v.Field("longFrom", longFrom);
    v.Field("whistleFrom", whistleFrom);
    v.Field("layerDelay", layerDelay);
}

void CrowdCheer::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_cheers", _cheers);
    v.Field("_fruits", _fruits);
    v.Field("_layers", _layers);
    v.Field("_voices", _voices);
    v.Field("_volume", _volume);
    v.Field("_length", _length);
    v.Field("_queued", _queued);
}

void CrowdCheer::OnEnable() {
    if (UI::Celebration* c = celebration.Get()) c->OnWon.Add(this, &CrowdCheer::Cheer);
}

void CrowdCheer::OnDisable() {
    if (UI::Celebration* c = celebration.Get()) c->OnWon.Remove(this, &CrowdCheer::Cheer);
    _queued = 0;
}

void CrowdCheer::Queue(float at, const std::string& clip, float volume, float pitch) {
    if (clip.empty() || _queued >= kMaxVoices) return;
    _due[static_cast<size_t>(_queued++)] = {at, &clip, volume, pitch};
    _length = std::max(_length, at + ClipSeconds(GetWorld(), clip) / std::max(0.25f, pitch));
}

void CrowdCheer::Cheer(int fruits) {
    ++_cheers;
    _fruits = std::max(0, fruits);
    _queued = 0;
    _clock = 0;
    _length = 0;
    const int per = std::max(1, fruitsPerLayer);
    _layers = std::clamp(1 + _fruits / per, 1, std::max(1, maxLayers));
    _volume = std::clamp(0.45f + static_cast<float>(_fruits) / 120.0f, 0.45f, 1.0f);
    Queue(0, fanfare, _volume, 1);
    const std::string& clapping = _fruits >= longFrom ? longApplause : applause;
    for (int k = 0; k < _layers; ++k) {
        // Each layer a little later, softer and higher or lower than the one before.
        const float pitch = 1.0f + (k % 2 == 0 ? 0.04f : -0.05f) * static_cast<float>((k + 1) / 2);
        Queue(0.05f + layerDelay * static_cast<float>(k), clapping, _volume * (1.0f - 0.08f * static_cast<float>(k)),
              pitch);
    }
    if (whistleFrom > 0)
        for (int w = 0; w < std::min(3, _fruits / whistleFrom); ++w)
            Queue(0.35f + 0.45f * static_cast<float>(w), whistle, _volume * 0.8f, 1.0f + 0.07f * static_cast<float>(w));
    _voices = _queued;
    StartDue();  // the fanfare at once
}

// The layers start on real time: a paused or slowed game still cheers in time.
void CrowdCheer::OnFrame() {
    if (_queued == 0) return;
    _clock += GetTime().unscaledDeltaTime;
    StartDue();
}

void CrowdCheer::StartDue() {
    auto& audio = fc::audio::AudioSystem::Of(GetWorld());
    int kept = 0;
    for (int i = 0; i < _queued; ++i) {
        const Due& d = _due[static_cast<size_t>(i)];
        if (d.at <= _clock)
            audio.Play(*d.clip, d.volume, d.pitch);
        else
            _due[static_cast<size_t>(kept++)] = d;
    }
    _queued = kept;
}

}  // namespace Feel
