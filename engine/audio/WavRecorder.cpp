/*
 * Streams float samples to disk as 16-bit PCM behind a 44-byte header. Open writes the header with
 * zero sizes to hold its place, Append adds samples and counts them, and Close goes back to fill
 * in the real sizes. A failed write stops further appending and is reported by Close.
 */
#include "engine/audio/WavRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace fc::audio {
namespace {

void Put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void Header(unsigned char* h, uint32_t samples) {
    std::memcpy(h, "RIFF", 4);
    // This size leaves out the first 8 bytes of the file: 100 samples give 236 here and 200 for
    // the data.
    Put32(h + 4, 36 + samples * 2);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    h[20] = 1, h[21] = 0;  // PCM
    h[22] = 1, h[23] = 0;  // mono
    Put32(h + 24, kSampleRate);
    Put32(h + 28, kSampleRate * 2);
    h[32] = 2, h[33] = 0;
    h[34] = 16, h[35] = 0;
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, samples * 2);
}

}  // namespace

std::string WavRecorder::Open(const std::string& path) {
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) return path + ": " + std::strerror(errno);
    _path = path;
    _samples = 0;
    _failed = false;
    unsigned char h[44];
    Header(h, 0);
    if (std::fwrite(h, 1, sizeof h, _file) != sizeof h) _failed = true;
    return "";
}

void WavRecorder::Append(const float* samples, size_t count) {
    if (!_file || _failed) return;
    _pcm.resize(count);
    // Clamped before the cast, so 1.5 becomes 32767 instead of overflowing int16_t.
    for (size_t i = 0; i < count; ++i) _pcm[i] = static_cast<int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    if (std::fwrite(_pcm.data(), 2, count, _file) != count) _failed = true;
    _samples += static_cast<uint32_t>(count);
}

std::string WavRecorder::Close() {
    if (!_file) return "";
    unsigned char h[44];
    Header(h, _samples);
    bool ok = !_failed && std::fseek(_file, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, _file) == sizeof h;
    // The file is closed whatever failed before, and buffered data may first fail to be written
    // here.
    ok = (std::fclose(_file) == 0) && ok;
    _file = nullptr;
    return ok ? "" : _path + ": the recording could not be written";
}

}  // namespace fc::audio
