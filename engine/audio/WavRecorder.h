#pragma once
// Writes what the mixer makes to a 16-bit mono WAV file (--record-audio), so a level's sound can
// be kept and listened to later.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fc::audio {

class WavRecorder {
public:
    ~WavRecorder() { Close(); }
    // "" on success, else the reason.
    std::string Open(const std::string& path);
    bool IsOpen() const { return _file != nullptr; }
    void Append(const float* samples, size_t count);
    // Writes the header's sizes and closes; "" on success.
    std::string Close();

private:
    std::FILE* _file = nullptr;
    std::string _path;
    uint32_t _samples = 0;
    bool _failed = false;
    std::vector<int16_t> _pcm;
};

}  // namespace fc::audio
