/*
 * Streams mono float samples to the sound card through a small set of OpenAL buffers. After Open,
 * the caller asks Wanted, which takes back the buffers already played, and passes that many
 * samples to Queue, which converts them and starts the source if it is not playing. In a build
 * without FC_HAVE_OPENAL, Open fails with a reason and the other methods do nothing.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <string>

#ifdef FC_HAVE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#endif

namespace fc::audio {

#ifdef FC_HAVE_OPENAL

AudioDevice::~AudioDevice() {
    if (!_open) return;
    // The source goes first because OpenAL refuses to delete a buffer still queued on one, and the
    // context is released before it is destroyed.
    alSourceStop(_source);
    alDeleteSources(1, &_source);
    alDeleteBuffers(static_cast<ALsizei>(kBuffers), _buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

bool AudioDevice::Open(std::string& why) {
    if (_open) return true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no audio device";
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        why = "the audio device would not start";
        return false;
    }
    _device = device;
    _context = context;
    alGenSources(1, &_source);
    alGenBuffers(static_cast<ALsizei>(kBuffers), _buffers);
    // One check covers both generating calls, as alGetError keeps the first error until it is
    // read.
    if (alGetError() != AL_NO_ERROR) {
        why = "the audio device has no room for our stream";
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    _free.assign(_buffers, _buffers + kBuffers);
    _free.reserve(kBuffers);
    _pcm.assign(kBufferSamples, 0);
    _open = true;
    return true;
}

size_t AudioDevice::Wanted() {
    if (!_open) return 0;
    ALint done = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_source, 1, &b);
        _free.push_back(b);
    }
    // Counted in whole buffers: two of the four free gives 2 * 1024 = 2048 samples.
    return _free.size() * kBufferSamples;
}

void AudioDevice::Queue(const float* samples, size_t count) {
    if (!_open) return;
    // Fills whole buffers only: of 3000 samples two buffers take 2048 and the last 952 are not
    // queued.
    while (count >= kBufferSamples && !_free.empty()) {
        for (size_t i = 0; i < kBufferSamples; ++i)
            _pcm[i] = static_cast<int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
        ALuint b = _free.back();
        _free.pop_back();
        alBufferData(b, AL_FORMAT_MONO16, _pcm.data(), static_cast<ALsizei>(kBufferSamples * 2), 44100);
        alSourceQueueBuffers(_source, 1, &b);
        samples += kBufferSamples;
        count -= kBufferSamples;
        _streamed += kBufferSamples;
    }
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(_source);  // first buffers, or after a long frame ran it dry
}

#else

AudioDevice::~AudioDevice() = default;
bool AudioDevice::Open(std::string& why) {
    why = "built without audio";
    return false;
}
size_t AudioDevice::Wanted() { return 0; }
void AudioDevice::Queue(const float*, size_t) {}

#endif

}  // namespace fc::audio
