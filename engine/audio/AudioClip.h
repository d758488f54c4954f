#pragma once
// A sound ready to play: mono samples in [-1, 1] at the mixer's rate.
#include <string>
#include <vector>

namespace fc::audio {

inline constexpr int kSampleRate = 44100;

struct AudioClip {
    std::string name;
    std::vector<float> samples;
    bool loopable = false;  // made to repeat without a click (music, whirr)
    float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

}  // namespace fc::audio
