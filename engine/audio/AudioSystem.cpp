#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace fc::audio {

namespace {
constexpr size_t kPlayedKept = 4096;  // a level's worth; later sounds still play, unlisted
}

FC_REGISTER_WORLD_SYSTEM(AudioSystem, SystemOrder::Audio);

AudioSystem::AudioSystem() { _played.reserve(kPlayedKept); }

AudioSystem& AudioSystem::Of(World& world) {
    if (AudioSystem* s = world.GetSystem<AudioSystem>()) return *s;
    return *world.AddSystem(std::make_unique<AudioSystem>());
}

AudioSystem* AudioSystem::Current() {
    World* w = World::Current();
    return w ? &Of(*w) : nullptr;
}

std::vector<std::string> AudioSystem::LoadSounds(const std::string& path, uint64_t seed) {
    std::vector<std::string> errors;
    std::string text;
    std::string why = ReadWholeFile(path, text);
    if (why == "missing") return {};  // content without sounds plays silent
    if (!why.empty()) return {path + ": " + why};
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array())
        return {path + ": expected {\"sounds\": [...]}"};
    for (size_t i = 0; i < doc["sounds"].size(); ++i) {
        SynthRecipe r;
        std::string error;
        if (!ReadRecipe(doc["sounds"][i], r, error)) {
            errors.push_back(path + " at /sounds/" + std::to_string(i) + ": " + error);
            continue;
        }
        Entry e;
        e.clip.name = r.name;
        e.recipe = std::make_unique<SynthRecipe>(std::move(r));
        e.seed = seed;
        const std::string name = e.clip.name;
        _bank[name] = std::move(e);
        _pending.push_back(name);
    }
    return errors;
}

std::vector<std::string> AudioSystem::LoadContentSounds(const std::string& contentRoot, uint64_t seed) {
    namespace fs = std::filesystem;
    std::vector<std::string> errors = LoadSounds((fs::path(contentRoot) / "audio/sounds.json").string(), seed);
    std::vector<fs::path> own;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(fs::path(contentRoot) / "templates", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename() == "sounds.json" && it->is_regular_file(ec)) own.push_back(it->path());
    std::sort(own.begin(), own.end());
    for (const fs::path& p : own)
        for (std::string& e : LoadSounds(p.string(), seed)) errors.push_back(std::move(e));
    return errors;
}

void AudioSystem::AddClip(AudioClip clip) {
    // Copied first, because the move on the next line may empty the clip that holds the name.
    std::string name = clip.name;
    _bank[name] = Entry{std::move(clip)};
}

void AudioSystem::Make(Entry& e) {
    if (!e.recipe) return;
    e.clip = Synthesize(*e.recipe, e.seed);
    e.recipe.reset();
}

AudioSystem::Entry* AudioSystem::FindEntry(std::string_view name) const {
    auto it = _bank.find(name);
    if (it == _bank.end()) return nullptr;
    Make(it->second);
    return &it->second;
}

const AudioClip* AudioSystem::Find(std::string_view name) const {
    const Entry* e = FindEntry(name);
    return e ? &e->clip : nullptr;
}

VoiceId AudioSystem::Play(std::string_view name, float volume, float pitch, bool loop, Bus bus, float minInterval) {
    if (_bank.empty()) return {};  // a world without sounds (tools, tests) stays silent
    Entry* e = FindEntry(name);
    if (!e) {
        auto [it, added] = _missingWarned.try_emplace(std::string(name), true);
        if (added) Log::Main().Warning(Format("Audio: no sound named \"{0}\"", {std::string(name)}));
        return {};
    }
    // The clock moves in AfterFrame, so plays within one frame share a time: with an interval of
    // 0.05 the second is refused, with 0 it passes.
    if (_now - e->lastStart < minInterval) return {};
    e->lastStart = _now;
    if (_played.size() < kPlayedKept) _played.push_back({_frame, _now, e->clip.name});
    return _mixer.Play(e->clip, volume, pitch, loop, bus);
}

bool AudioSystem::OpenDevice() {
    std::string why;
    if (_device.Open(why)) return true;
    Log::Main().Warning("Audio: " + why + "; the game plays on in silence");
    return false;
}

std::string AudioSystem::StartRecording(const std::string& path) {
    _owed = 0;
    return _recorder.Open(path);
}

std::string AudioSystem::StopRecording() { return _recorder.Close(); }

void AudioSystem::AfterFrame(World& world) {
    // The bank's next clip, once this frame's work is done.
    while (!_pending.empty()) {
        auto it = _bank.find(_pending.front());
        _pending.erase(_pending.begin());
        if (it != _bank.end() && it->second.recipe) {
            Make(it->second);
            break;
        }
    }
    const Time& t = world.GetTime();
    _now = t.unscaledTime;
    _frame = t.frameCount;
    size_t due;
    if (_device.IsOpen()) {
        due = _device.Wanted();  // the card sets the pace
    } else {
        _owed += static_cast<double>(t.unscaledDeltaTime) * kSampleRate;
        due = static_cast<size_t>(_owed);
        _owed -= static_cast<double>(due);
    }
    if (!_device.IsOpen() && !_recorder.IsOpen()) {
        _mixer.Skip(due);
        return;
    }
    while (due > 0) {
        size_t n = std::min(due, _buffer.size());
        _mixer.Mix(_buffer.data(), n);
        _device.Queue(_buffer.data(), n);
        _recorder.Append(_buffer.data(), n);
        due -= n;
    }
}

}  // namespace fc::audio
