#pragma once
// A fixed pool of voices mixed in software into one mono stream. Playing never allocates; when
// every voice is busy, a new sound takes the oldest voice that is no louder than itself (loops,
// such as the music, are never taken), and is dropped when there is none.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace fc::audio {

enum class Bus { Effects, Music };

struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per output sample (the pitch)
    float volume = 1;
    bool loop = false;
    Bus bus = Bus::Effects;
    uint64_t started = 0;  // order of starting, for stealing
    uint32_t generation = 0;
};

struct VoiceId {
    uint32_t index = 0, generation = 0;  // generation 0: no voice
    bool Valid() const { return generation != 0; }
};

struct Volumes {
    float master = 1, effects = 1, music = 0.6f;
    bool muted = false;
};

class Mixer {
public:
    static constexpr size_t kVoices = 24;

    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop, Bus bus);
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    size_t Playing() const;

    void SetVolumes(const Volumes& v) { _volumes = v; }
    const Volumes& GetVolumes() const { return _volumes; }
    // The gain a voice on `bus` at `volume` is heard with, after master and mute.
    float Gain(Bus bus, float volume) const;

    // Adds the next `frames` samples of every voice into `out` (cleared first), limited to [-1, 1].
    void Mix(float* out, size_t frames);
    // Moves every voice on by `frames` without making sound (nothing listens).
    void Skip(size_t frames);

private:
    bool Advance(Voice& v, size_t frames);  // false once a one-shot voice has ended
    std::array<Voice, kVoices> _voices{};
    Volumes _volumes;
    uint64_t _counter = 0;
};

}  // namespace fc::audio
