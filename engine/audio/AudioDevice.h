#pragma once
// The sound card, through OpenAL: one streaming source fed with the mixer's output. Opened only
// by window and browser runs; without a device the game plays on in silence.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fc::audio {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (with `why`) when there is no device to play on.
    bool Open(std::string& why);
    bool IsOpen() const { return _open; }
    // Samples the device is ready to take now (buffers it has finished playing).
    size_t Wanted();
    // Hands over exactly `Wanted()` samples, mono in [-1, 1].
    void Queue(const float* samples, size_t count);
    // Samples handed to the device since it opened (the stream is flowing while this grows).
    uint64_t Streamed() const { return _streamed; }

    static constexpr size_t kBufferSamples = 1024;
    static constexpr size_t kBuffers = 4;

private:
    bool _open = false;
    void* _device = nullptr;
    void* _context = nullptr;
    uint32_t _source = 0;
    uint32_t _buffers[kBuffers] = {};
    std::vector<uint32_t> _free;  // buffers ready to be filled
    std::vector<int16_t> _pcm;
    uint64_t _streamed = 0;
};

}  // namespace fc::audio
