#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace fc::audio {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kMaxPeak = 0.89f;

// Small, fast and the same on every platform (the standard engines' distributions are not).
struct Noise {
    uint64_t s;
    explicit Noise(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    float Next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        // The top 24 bits give 0 to 16777215; dividing by 2^23 and taking off 1 spreads them from
        // -1 to just below 1.
        return static_cast<float>((s * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 23) - 1.0f;
    }
};

// A linear rise times an exponential fall that already runs during the rise: attack 0.01 and decay
// 10 at 0.005 s give 0.5 * exp(-0.05), about 0.48. An attack of 0 starts at full level instead of
// dividing by zero.
float Envelope(float t, float attack, float decay) {
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    return a * std::exp(-decay * t);
}

// One-pole low-pass: cutoff in Hz.
struct LowPass {
    float y = 0, k;
    explicit LowPass(float cutoff) : k(1 - std::exp(-kTau * cutoff / kSampleRate)) {}
    float operator()(float x) { return y += k * (x - y); }
};

uint64_t NameHash(const std::string& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a: the same on every standard library
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The lower limit keeps a clip from being empty even for a zero or negative duration; the upper
// one bounds its memory at 30 s.
size_t Frames(float seconds) { return static_cast<size_t>(std::clamp(seconds, 0.01f, 30.0f) * kSampleRate); }

void NoiseBurst(const SynthRecipe& r, Noise& n, std::vector<float>& out) {
    LowPass lp(200 + 8000 * r.brightness * r.brightness);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        out[i] = lp(n.Next()) * Envelope(t, r.attack, r.decay);
    }
}

// The line's length sets the pitch: 220 Hz gives 44100 / 220, cut to 200 samples. The floor of 20
// Hz also keeps zero out of that division.
void Pluck(const SynthRecipe& r, Noise& n, std::vector<float>& out) {
    // A delay line of one period filled with noise, averaged as it circulates.
    size_t period = static_cast<size_t>(std::clamp(kSampleRate / std::max(r.from, 20.0f), 2.0f, 4096.0f));
    std::vector<float> line(period);
    for (float& v : line) v = n.Next();
    float keep = 0.5f + 0.496f * std::clamp(1 - r.decay / 40, 0.0f, 1.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        size_t k = i % period;
        float next = line[(k + 1) % period];
        float v = line[k];
        out[i] = v;
        line[k] = keep * (v + next) + (1 - 2 * keep) * v * r.brightness;
    }
}

void Sweep(const SynthRecipe& r, std::vector<float>& out) {
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate, u = t / r.duration;
        // Moves by equal ratios, which the ear hears as an even glide: 400 to 100 Hz is at 200
        // halfway. Phase is summed sample by sample, because f * t would be wrong while f changes.
        float f = r.from * std::pow(std::max(r.to, 1.0f) / std::max(r.from, 1.0f), std::min(u, 1.0f));
        phase += f / kSampleRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float sine = std::sin(kTau * p), tri = 4 * std::abs(p - 0.5f) - 1;
        out[i] = (sine * (1 - r.brightness) + tri * r.brightness) * Envelope(t, r.attack, r.decay);
    }
}

void Chord(const SynthRecipe& r, std::vector<float>& out) {
    std::vector<float> notes = r.notes.empty() ? std::vector<float>{r.from} : r.notes;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate, v = 0;
        for (size_t k = 0; k < notes.size(); ++k) {
            float start = 0.03f * static_cast<float>(k);  // a quick strum
            if (t < start) continue;
            // Phase and envelope count from the note's own start, so it enters at zero instead of
            // mid-wave; the third note starts at 0.06 s.
            float ph = kTau * notes[k] * (t - start);
            v += (std::sin(ph) + r.brightness * 0.4f * std::sin(2 * ph) + r.brightness * 0.2f * std::sin(3 * ph)) *
                 Envelope(t - start, r.attack, r.decay);
        }
        out[i] = v;
    }
}

void Thump(const SynthRecipe& r, Noise& n, std::vector<float>& out) {
    double phase = 0;
    LowPass lp(1500 + 4000 * r.brightness);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // Drops quickly towards the end pitch: from 150 to 50 Hz, 0.1 s in, gives 50 + 100 *
        // exp(-3), about 55 Hz.
        float f = r.to + (r.from - r.to) * std::exp(-t * 30);
        phase += f / kSampleRate;
        float body = std::sin(kTau * static_cast<float>(phase)) * Envelope(t, 0.001f, r.decay);
        float click = lp(n.Next()) * std::exp(-t * 120) * 0.6f;
        out[i] = body + click;
    }
}

void Whirr(const SynthRecipe& r, Noise& n, std::vector<float>& out) {
    // Whole numbers of cycles over the clip so that it loops without a click.
    float secs = static_cast<float>(out.size()) / kSampleRate;
    // In a 2 s clip 110.3 Hz is 220.6 cycles, rounded to 221, or 110.5 Hz. The wobble aims at 6 Hz
    // but keeps at least one cycle in a short clip.
    float f = std::round(r.from * secs) / secs, wob = std::max(1.0f, std::round(6 * secs)) / secs;
    LowPass lp(300 + 3000 * r.brightness);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float p = f * t - std::floor(f * t);
        float saw = 2 * p - 1;
        float lfo = 0.75f + 0.25f * std::sin(kTau * wob * t);
        out[i] = (lp(saw) + 0.15f * n.Next()) * lfo;
    }
}

void Tune(const SynthRecipe& r, std::vector<float>& out) {
    std::vector<float> notes = r.notes.empty() ? std::vector<float>{262, 330, 392, 330} : r.notes;
    float beat = 60.0f / std::clamp(r.tempo, 30.0f, 300.0f);
    // At tempo 120 a beat is 0.5 s and a step 11025 samples. The tempo limits keep this above
    // zero, as the division below needs.
    size_t beatFrames = static_cast<size_t>(beat * kSampleRate / 2);  // eighth notes
    for (size_t i = 0; i < out.size(); ++i) {
        size_t step = i / beatFrames;
        float t = static_cast<float>(i - step * beatFrames) / kSampleRate;
        float note = notes[step % notes.size()];
        // The bass holds for 8 steps, then moves two notes on, an octave down: with four notes it
        // alternates between the first and the third.
        float bass = notes[(step / 8 * 2) % notes.size()] / 2;
        float ph = kTau * note * t;
        float v = (std::sin(ph) + 0.3f * std::sin(2 * ph)) * Envelope(t, 0.004f, r.decay);
        v += 0.5f * std::sin(kTau * bass * static_cast<float>(i) / kSampleRate);
        out[i] = v;
    }
    // Fade the seam so the loop point does not click.
    size_t fade = std::min<size_t>(out.size() / 4, 256);
    for (size_t k = 0; k < fade; ++k) {
        float w = static_cast<float>(k) / static_cast<float>(fade);
        out[k] *= w;
        out[out.size() - 1 - k] *= w;
    }
}

// A crowd clapping: short bright claps at random moments, `tempo` a second on average, each a
// little louder or softer, under the recipe's attack and decay.
void Applause(const SynthRecipe& r, Noise& n, std::vector<float>& out) {
    const double mean = 1.0 / std::clamp(r.tempo, 1.0f, 400.0f);
    const size_t clap = static_cast<size_t>(0.02f * kSampleRate);
    for (double at = 0; at * kSampleRate < static_cast<double>(out.size());) {
        const size_t start = static_cast<size_t>(at * kSampleRate);
        const float loud = 0.4f + 0.6f * std::abs(n.Next());
        for (size_t k = 0; k < clap && start + k < out.size(); ++k)
            out[start + k] += n.Next() * loud * std::exp(-static_cast<float>(k) / (0.25f * static_cast<float>(clap)));
        // The gaps between claps of many hands: exponentially distributed.
        at += -std::log(std::max(1e-4f, 0.5f * (n.Next() + 1))) * mean;
    }
    // Band-passed: no rumble, no hiss.
    LowPass bright(1200 + 6000 * r.brightness), low(450);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float x = bright(out[i]);
        out[i] = (x - low(x)) * Envelope(t, r.attack, r.decay);
    }
}

// A missing key is no error. Errors go into a shared string that later good fields leave alone, so
// ReadRecipe can read all its numbers and test it once.
float Number(const nlohmann::json& j, const char* key, float fallback, std::string& error) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return fallback;
    }
    double v = j[key].get<double>();
    if (!std::isfinite(v)) error = std::string("\"") + key + "\" must be finite";
    return static_cast<float>(v);
}

}  // namespace

bool ReadRecipe(const nlohmann::json& j, SynthRecipe& r, std::string& error) {
    error.clear();
    if (!j.is_object()) return error = "a sound must be an object", false;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return error = "\"name\" must be a text", false;
    r.name = j["name"];
    if (j.contains("kind")) {
        if (!j["kind"].is_string()) return error = "\"kind\" must be a text", false;
        r.kind = j["kind"];
    }
    static const char* kinds[] = {"noise", "pluck", "sweep", "chord", "thump", "whirr", "loop", "applause"};
    if (std::find(std::begin(kinds), std::end(kinds), r.kind) == std::end(kinds))
        return error = "\"kind\" must be one of noise, pluck, sweep, chord, thump, whirr, loop, applause", false;
    r.duration = Number(j, "duration", r.duration, error);
    r.from = Number(j, "from", r.from, error);
    r.to = Number(j, "to", j.contains("from") ? r.from : r.to, error);
    r.attack = Number(j, "attack", r.attack, error);
    r.decay = Number(j, "decay", r.decay, error);
    r.brightness = std::clamp(Number(j, "brightness", r.brightness, error), 0.0f, 1.0f);
    r.gain = Number(j, "gain", r.gain, error);
    r.tempo = Number(j, "tempo", r.tempo, error);
    if (j.contains("notes")) {
        if (!j["notes"].is_array()) return error = "\"notes\" must be a list of numbers", false;
        r.notes.clear();
        for (const auto& n : j["notes"]) {
            if (!n.is_number()) return error = "\"notes\" must be a list of numbers", false;
            r.notes.push_back(n.get<float>());
        }
    }
    return error.empty();
}

AudioClip Synthesize(const SynthRecipe& r, uint64_t seed) {
    AudioClip clip;
    clip.name = r.name;
    clip.samples.assign(Frames(r.duration), 0.0f);
    Noise noise(seed ^ NameHash(r.name));
    if (r.kind == "noise")
        NoiseBurst(r, noise, clip.samples);
    else if (r.kind == "pluck")
        Pluck(r, noise, clip.samples);
    else if (r.kind == "chord")
        Chord(r, clip.samples);
    else if (r.kind == "thump")
        Thump(r, noise, clip.samples);
    else if (r.kind == "applause")
        Applause(r, noise, clip.samples);
    else if (r.kind == "whirr")
        Whirr(r, noise, clip.samples), clip.loopable = true;
    else if (r.kind == "loop")
        Tune(r, clip.samples), clip.loopable = true;
    else
        Sweep(r, clip.samples);
    float peak = 0;
    for (float v : clip.samples) peak = std::max(peak, std::abs(v));
    float target = std::clamp(r.gain, 0.0f, kMaxPeak);
    if (peak > 0)
        for (float& v : clip.samples) v *= target / peak;
    return clip;
}

}  // namespace fc::audio
