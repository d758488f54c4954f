/*
 * Mixes a fixed set of voices into one stream and hands out ids to control them. A slot is free
 * when its clip is null; each start in it changes its generation, so the id of an earlier sound no
 * longer matches and Stop ignores it. Mix and Skip both move voices on through Advance, so sounds
 * end on time whether or not they are heard. Clips are held by pointer and must outlive their
 * voices.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace fc::audio {

VoiceId Mixer::Play(const AudioClip& clip, float volume, float pitch, bool loop, Bus bus) {
    // Written as a negation so that a NaN pitch is refused too.
    if (clip.samples.empty() || !(pitch > 0) || !std::isfinite(pitch)) return {};
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 4.0f) : 0.0f;
    size_t slot = kVoices;
    for (size_t i = 0; i < kVoices && slot == kVoices; ++i)
        if (!_voices[i].clip) slot = i;
    if (slot == kVoices) {
        for (size_t i = 0; i < kVoices; ++i) {
            const Voice& v = _voices[i];
            // Volumes are compared before bus and master gain: a new 0.5 can take a 0.4 voice but
            // not a 0.6 one.
            if (v.loop || v.volume > volume) continue;
            if (slot == kVoices || v.started < _voices[slot].started) slot = i;
        }
        if (slot == kVoices) return {};
    }
    Voice& v = _voices[slot];
    // Zero means no voice, so a generation that wraps goes to 1.
    uint32_t gen = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v = Voice{&clip, 0.0, static_cast<double>(pitch), volume, loop, bus, ++_counter, gen};
    return {static_cast<uint32_t>(slot), gen};
}

void Mixer::Stop(VoiceId id) {
    if (IsPlaying(id)) _voices[id.index].clip = nullptr;
}

void Mixer::StopAll() {
    for (Voice& v : _voices) v.clip = nullptr;
}

bool Mixer::IsPlaying(VoiceId id) const {
    return id.Valid() && id.index < kVoices && _voices[id.index].generation == id.generation &&
           _voices[id.index].clip != nullptr;
}

size_t Mixer::Playing() const {
    return static_cast<size_t>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip; }));
}

float Mixer::Gain(Bus bus, float volume) const {
    if (_volumes.muted) return 0;
    float busVolume = bus == Bus::Music ? _volumes.music : _volumes.effects;
    return std::clamp(_volumes.master, 0.0f, 1.0f) * std::clamp(busVolume, 0.0f, 1.0f) * volume;
}

bool Mixer::Advance(Voice& v, size_t frames) {
    double length = static_cast<double>(v.clip->samples.size());
    // With 100 samples, position 95 and step 1.5, 10 frames reach 110: a loop goes on from 10, a
    // one-shot ends.
    v.position += v.step * static_cast<double>(frames);
    if (v.position < length) return true;
    if (!v.loop) return false;
    v.position = std::fmod(v.position, length);
    return true;
}

void Mixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : _voices) {
        if (!v.clip) continue;
        const float* s = v.clip->samples.data();
        size_t n = v.clip->samples.size();
        float gain = Gain(v.bus, v.volume);
        double pos = v.position;
        for (size_t i = 0; i < frames; ++i) {
            if (pos >= static_cast<double>(n)) {
                if (!v.loop) break;
                pos = std::fmod(pos, static_cast<double>(n));
            }
            size_t k = static_cast<size_t>(pos);
            float frac = static_cast<float>(pos - static_cast<double>(k));
            // Reads between samples: position 2.25 gives three quarters of s[2] and one quarter of
            // s[3]. After its last sample a loop blends into its first, a one-shot into silence.
            float next = k + 1 < n ? s[k + 1] : (v.loop ? s[0] : 0.0f);
            out[i] += gain * (s[k] + (next - s[k]) * frac);
            pos += v.step;
        }
        if (!Advance(v, frames)) v.clip = nullptr;
    }
    for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Skip(size_t frames) {
    for (Voice& v : _voices)
        if (v.clip && !Advance(v, frames)) v.clip = nullptr;
}

}  // namespace fc::audio
