#pragma once
// The game's sounds are made as the game starts by small synthesisers from recipes in the content
// (`audio/sounds.json`), never from recorded files. The same recipe and seed give the same
// samples; every clip is normalised below full scale so nothing clips.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace fc::audio {

struct SynthRecipe {
    std::string name;
    // "noise": a filtered noise burst; "pluck": a plucked string; "sweep": a tone gliding from
    // `from` to `to` Hz; "chord": `notes` together; "thump": a low hit with a pitch drop and a
    // click; "whirr": a motor hum that loops; "loop": a light tune over `notes` that loops;
    // "applause": many hands clapping, `tempo` claps a second.
    std::string kind = "sweep";
    float duration = 0.2f;       // seconds
    float from = 440, to = 440;  // Hz
    std::vector<float> notes;    // Hz
    float attack = 0.005f;       // seconds
    float decay = 6;             // exponential decay rate per second (higher: shorter)
    float brightness = 0.5f;     // 0 dull .. 1 bright (filter cutoff, harmonics)
    float gain = 0.8f;           // peak after normalisation, at most 0.89
    float tempo = 120;           // "loop": beats per minute; "applause": claps per second
};

// Reads one recipe; false with `error` set (naming the field) when it is unusable.
bool ReadRecipe(const nlohmann::json& j, SynthRecipe& out, std::string& error);
AudioClip Synthesize(const SynthRecipe& recipe, uint64_t seed);

}  // namespace fc::audio
