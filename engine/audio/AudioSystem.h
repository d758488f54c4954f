#pragma once
// The world's sound: the bank of synthesised clips, the mixer, and where the mix goes (the
// device in a window, a WAV file when recording, nowhere in a plain headless run, where voices
// still move on so sounds end on time). Every sound played is also written down with its time,
// so a headless report can list a level's soundscape.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavRecorder.h"
#include "engine/base/Random.h"
#include "engine/scene/WorldSystem.h"

namespace fc::audio {

struct PlayedSound {
    int64_t frame;
    double time;  // unscaled seconds
    std::string_view name;
};

class AudioSystem final : public WorldSystem {
public:
    AudioSystem();
    static AudioSystem& Of(World& world);
    static AudioSystem* Current();

    // Reads every recipe of a sounds file ({"sounds": [recipe, ...]}). Errors name the file and the
    // entry; good entries load anyway. The clips are made after the frames (one a frame, so the
    // first frame does not wait for the whole bank), or at once when one is asked for sooner.
    std::vector<std::string> LoadSounds(const std::string& path, uint64_t seed);
    // A content folder's sounds: audio/sounds.json, then the sounds.json a course element keeps
    // in its own folder under templates/ (in name order, so a later one cannot shadow by chance).
    std::vector<std::string> LoadContentSounds(const std::string& contentRoot, uint64_t seed);
    // Recipes not made into clips yet.
    int PendingClips() const { return static_cast<int>(_pending.size()); }
    void AddClip(AudioClip clip);
    const AudioClip* Find(std::string_view name) const;

    // Plays a clip of the bank; a name not in it is one warning per name (none while the bank is
    // empty: content without sounds plays silent). `minInterval` keeps
    // the same clip from starting again sooner (fifty fruits through one gate are one pop).
    VoiceId Play(std::string_view name, float volume = 1, float pitch = 1, bool loop = false, Bus bus = Bus::Effects,
                 float minInterval = 0);
    void Stop(VoiceId id) { _mixer.Stop(id); }
    Mixer& GetMixer() { return _mixer; }
    // Pitch variation draws from here, never from the game's own seeded stream.
    Random& GetRandom() { return _random; }

    bool OpenDevice();  // window runs: one warning and silence when there is none
    bool DeviceOpen() const { return _device.IsOpen(); }
    uint64_t StreamedSamples() const { return _device.Streamed(); }
    std::string StartRecording(const std::string& path);
    std::string StopRecording();

    const std::vector<PlayedSound>& Played() const { return _played; }

    void AfterFrame(World& world) override;

private:
    struct Entry {
        AudioClip clip;
        double lastStart = -1e9;
        bool warned = false;
        // Made from its recipe when first needed.
        std::unique_ptr<SynthRecipe> recipe;
        uint64_t seed = 0;
    };
    Entry* FindEntry(std::string_view name) const;
    static void Make(Entry& e);

    // Mutable: a clip asked for before its turn is made on the spot.
    mutable std::map<std::string, Entry, std::less<>> _bank;
    std::vector<std::string> _pending;  // in the file's order
    std::map<std::string, bool, std::less<>> _missingWarned;
    Mixer _mixer;
    Random _random;
    AudioDevice _device;
    WavRecorder _recorder;
    std::vector<float> _buffer = std::vector<float>(kSampleRate / 2);
    std::vector<PlayedSound> _played;
    double _owed = 0;  // samples due to the recording, carried between frames
    double _now = 0;
    int64_t _frame = 0;
};

}  // namespace fc::audio
