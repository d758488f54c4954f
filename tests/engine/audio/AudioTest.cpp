// The audio layer without a device: the voice pool, the volume rules, playing without
// allocating, the synthesisers' output, the recording and the list of sounds played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavRecorder.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

FC_COUNT_ALLOCATIONS

using namespace fc::audio;

namespace {

// Every sample has the same value, so lengths and sums in the tests below can be worked out by
// hand.
AudioClip Tone(const char* name, size_t samples, float value = 0.5f) {
    AudioClip c;
    c.name = name;
    c.samples.assign(samples, value);
    return c;
}

// Carries a frequency range as well as notes, so the same recipe can be given to every kind by
// changing only the name of the kind.
SynthRecipe Recipe(const char* kind) {
    SynthRecipe r;
    r.name = std::string("test-") + kind;
    r.kind = kind;
    r.duration = 0.3f;
    r.from = 300;
    r.to = 900;
    r.notes = {262, 330, 392};
    return r;
}

}  // namespace

TEST(AudioMixer, ANewSoundTakesTheOldestVoiceNoLouderThanItselfAndNeverALoop) {
    Mixer m;
    AudioClip shortClip = Tone("pop", 1000), music = Tone("music", 1000);
    VoiceId loop = m.Play(music, 1.0f, 1, true, Bus::Music);
    std::vector<VoiceId> pops;
    // Counts from 1 because the loop already holds a voice; afterwards the pool is exactly full.
    for (size_t i = 1; i < Mixer::kVoices; ++i) pops.push_back(m.Play(shortClip, 0.5f, 1, false, Bus::Effects));
    EXPECT_EQ(m.Playing(), Mixer::kVoices);

    // Equal volume is enough to take over a voice: 0.5 replaces 0.5, while the 0.1 tried further
    // down finds nothing that quiet.
    VoiceId stolen = m.Play(shortClip, 0.5f, 1, false, Bus::Effects);
    ASSERT_TRUE(stolen.Valid());
    EXPECT_FALSE(m.IsPlaying(pops[0]));  // the oldest one-shot gave way
    EXPECT_TRUE(m.IsPlaying(pops[1]));
    EXPECT_TRUE(m.IsPlaying(loop));  // the music never does

    // A quieter sound does not cut louder ones: it is dropped.
    EXPECT_FALSE(m.Play(shortClip, 0.1f, 1, false, Bus::Effects).Valid());
    EXPECT_EQ(m.Playing(), Mixer::kVoices);
}

TEST(AudioMixer, AVoiceEndsWithItsClipAtItsPitchAndAStaleIdStopsNothing) {
    Mixer m;
    AudioClip c = Tone("pop", 1000);
    VoiceId fast = m.Play(c, 1, 2.0f, false, Bus::Effects);
    VoiceId slow = m.Play(c, 1, 1.0f, false, Bus::Effects);
    std::vector<float> out(600);
    // Mixing 600 output samples uses up 1200 clip samples at pitch 2 but 600 at pitch 1, so the
    // slow voice has 400 left. Skip moves voices on without producing output, and 400 is just
    // enough to end it.
    m.Mix(out.data(), out.size());
    EXPECT_FALSE(m.IsPlaying(fast));  // 1000 samples at twice the speed: gone after 500
    EXPECT_TRUE(m.IsPlaying(slow));
    m.Skip(400);
    EXPECT_FALSE(m.IsPlaying(slow));
    VoiceId next = m.Play(c, 1, 1, false, Bus::Effects);  // reuses a slot with a new generation
    // The old id carries the generation of a finished voice, so even if its slot is in use again
    // the call must not touch the new sound.
    m.Stop(fast);
    EXPECT_TRUE(m.IsPlaying(next));
}

TEST(AudioMixer, VolumesMultiplyMuteSilencesAndTheMixNeverLeavesFullScale) {
    // The gain is the overall volume times the bus volume times the sound's own: 0.5 * 0.8 * 1
    // gives 0.4 on the effects bus, and 0.5 * 0.2 * 1 gives 0.1 on the music bus. Each setting is
    // clamped to 0..1 first, so 3 counts as 1 and -1 as 0.
    struct Case {
        Volumes v;
        Bus bus;
        float volume, gain;
    } cases[] = {
        {{1, 1, 1, false}, Bus::Effects, 0.5f, 0.5f},     {{0.5f, 0.8f, 0.2f, false}, Bus::Effects, 1, 0.4f},
        {{0.5f, 0.8f, 0.2f, false}, Bus::Music, 1, 0.1f}, {{1, 1, 1, true}, Bus::Effects, 1, 0},
        {{3, 1, 1, false}, Bus::Effects, 1, 1},  // settings past full are held at full
        {{1, -1, 1, false}, Bus::Effects, 1, 0},
    };
    for (const auto& c : cases) {
        Mixer m;
        m.SetVolumes(c.v);
        EXPECT_FLOAT_EQ(m.Gain(c.bus, c.volume), c.gain);
    }
    Mixer m;
    AudioClip loud = Tone("loud", 100, 0.9f);
    // Five voices of 0.9 add up to 4.5, far past full scale, so the mixer has to limit the sum.
    for (int i = 0; i < 5; ++i) m.Play(loud, 1, 1, false, Bus::Effects);
    std::vector<float> out(50);
    m.Mix(out.data(), out.size());
    for (float s : out) EXPECT_LE(std::abs(s), 1.0f);
}

TEST(AudioMixer, PlayingAndMixingAllocateNothing) {
    Mixer m;
    AudioClip c = Tone("pop", 5000);
    std::vector<float> out(1024);
    // The clip, the mixer and the output buffer exist before counting starts, so only Play and Mix
    // are measured.
    long long before = fc::bench::Allocations();
    // At pitch 1.1 each mix uses about 1126 of the clip's 5000 samples, so a voice ends during its
    // fifth mix. The loop therefore covers voices ending as well as starting.
    for (int i = 0; i < 200; ++i) {
        m.Play(c, 0.5f + 0.001f * static_cast<float>(i), 1.1f, false, Bus::Effects);
        m.Mix(out.data(), out.size());
    }
    EXPECT_EQ(fc::bench::Allocations() - before, 0);
}

TEST(AudioSynth, EveryKindIsTheSameForASeedAndStaysBelowFullScale) {
    for (const char* kind : {"noise", "pluck", "sweep", "chord", "thump", "whirr", "loop", "applause"}) {
        SCOPED_TRACE(kind);
        SynthRecipe r = Recipe(kind);
        AudioClip a = Synthesize(r, 7), b = Synthesize(r, 7);
        EXPECT_EQ(a.samples, b.samples);
        EXPECT_EQ(a.samples.size(), static_cast<size_t>(0.3f * kSampleRate));
        float peak = 0;
        for (float s : a.samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 0.89f + 1e-6f);
        EXPECT_EQ(a.loopable, std::string(kind) == "whirr" || std::string(kind) == "loop");
    }
    // Noise follows the seed.
    EXPECT_NE(Synthesize(Recipe("noise"), 1).samples, Synthesize(Recipe("noise"), 2).samples);
}

TEST(AudioSynth, ABadRecipeNamesItsField) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"kind": "sweep"})", "\"name\" must be a text"},
        {R"({"name": "a", "kind": "kazoo"})", "\"kind\" must be one of"},
        {R"({"name": "a", "duration": "long"})", "\"duration\" must be a number"},
        {R"({"name": "a", "notes": [1, "x"]})", "\"notes\" must be a list of numbers"},
    };
    for (const auto& c : cases) {
        SynthRecipe r;
        std::string error;
        EXPECT_FALSE(ReadRecipe(nlohmann::json::parse(c.json), r, error)) << c.json;
        // Only a part of the message is matched, so the full text may say more around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AudioRecording, TheWavHeaderCountsWhatWasWritten) {
    std::string path = ::testing::TempDir() + "fc-audio-test.wav";
    WavRecorder rec;
    ASSERT_EQ(rec.Open(path), "");
    std::vector<float> half(1000, 0.5f);
    rec.Append(half.data(), half.size());
    rec.Append(half.data(), 500);
    // The sizes in the header depend on every Append, so the file is read back only after Close.
    ASSERT_EQ(rec.Close(), "");
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // 1500 samples of two bytes each make 3000 bytes of data after a 44-byte header.
    ASSERT_EQ(bytes.size(), 44u + 3000u);
    // WAV numbers are little-endian, so they are put together byte by byte, whatever the machine's
    // own order.
    auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 + 3000. The field at 24 is the sample
    // rate and the one at 40 the data size.
    EXPECT_EQ(u32(4), 36u + 3000u);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(40), 3000u);
    // 0.5 * 32767 is 16383.5, and the fraction is cut off.
    EXPECT_EQ(static_cast<int16_t>(bytes[44] | bytes[45] << 8), 16383);
    std::remove(path.c_str());
}

TEST(AudioSystemTest, SoundsAreListedInOrderThrottledPerClipAndAMissingNameWarnsOnce) {
    auto log = std::make_shared<fc::CaptureLogSink>();
    fc::Log::Main().AddSink(log);
    fc::World world;
    AudioSystem& audio = AudioSystem::Of(world);
    audio.AddClip(Tone("pop", 4410));
    audio.AddClip(Tone("splat", 4410));
    // The last argument is the shortest gap in seconds between two plays of the same clip. The
    // repeat below comes 0 s later and is left out; after the step of 0.2 s the clip may sound
    // again.
    audio.Play("pop", 1, 1, false, Bus::Effects, 0.1f);
    audio.Play("pop", 1, 1, false, Bus::Effects, 0.1f);  // same frame: one pop
    audio.Play("splat");
    world.Step(0.2f);
    audio.Play("pop", 1, 1, false, Bus::Effects, 0.1f);
    audio.Play("nope");
    audio.Play("nope");
    // Neither the throttled pop nor the two unknown names are listed, which leaves three of six
    // calls.
    ASSERT_EQ(audio.Played().size(), 3u);
    EXPECT_EQ(audio.Played()[0].name, "pop");
    EXPECT_EQ(audio.Played()[1].name, "splat");
    EXPECT_EQ(audio.Played()[2].name, "pop");
    EXPECT_GT(audio.Played()[2].time, audio.Played()[1].time);
    EXPECT_EQ(log->Count("no sound named \"nope\""), 1);
    // Without a device or a recording the voices still move on, so sounds end on time.
    world.Step(0.2f);
    // The clips last 4410 samples, a tenth of a second at 44100 per second, so a step of 0.2 s
    // outlasts them.
    EXPECT_EQ(audio.GetMixer().Playing(), 0u);
    fc::Log::Main().RemoveSink(log);
}

TEST(AudioSystemTest, ASoundsFileLoadsItsGoodEntriesAndNamesTheBadOnes) {
    std::string path = ::testing::TempDir() + "fc-sounds.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // LoadSounds reads it.
    std::ofstream(path) << R"({"sounds": [{"name": "pop", "kind": "sweep", "from": 500, "to": 900},
                                          {"name": "bad", "kind": "kazoo"}]})";
    fc::World world;
    auto errors = AudioSystem::Of(world).LoadSounds(path, 1);
    ASSERT_EQ(errors.size(), 1u);
    // An error gives the file and the entry's place in it; places count from 0, so /sounds/1 is
    // the second entry.
    EXPECT_NE(errors[0].find(path + " at /sounds/1"), std::string::npos) << errors[0];
    EXPECT_NE(AudioSystem::Of(world).Find("pop"), nullptr);
    std::remove(path.c_str());
}

// The bank is made after the frames, one clip a frame, not all before the first frame; a clip
// asked for sooner is made then. Either way it is the clip its recipe and seed give.
TEST(AudioSystemTest, ClipsAreMadeOneAFrameOrWhenFirstAskedForAndAreTheSameEitherWay) {
    std::string path = ::testing::TempDir() + "fc-sounds-later.json";
    std::ofstream(path) << R"({"sounds": [{"name": "a", "kind": "pluck", "from": 300},
                                          {"name": "b", "kind": "noise", "duration": 0.3},
                                          {"name": "c", "kind": "chord", "notes": [262, 330, 392]}]})";
    fc::World world;
    AudioSystem& audio = AudioSystem::Of(world);
    ASSERT_TRUE(audio.LoadSounds(path, 7).empty());
    EXPECT_EQ(audio.PendingClips(), 3);
    audio.Play("c");                     // before its turn
    EXPECT_EQ(audio.PendingClips(), 3);  // still listed, but made: its turn costs nothing
    world.Step(1.0f / 60);
    EXPECT_EQ(audio.PendingClips(), 2);
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(audio.PendingClips(), 0);
    auto recipe = [](const char* json) {
        SynthRecipe r;
        std::string error;
        EXPECT_TRUE(ReadRecipe(nlohmann::json::parse(json), r, error)) << error;
        return r;
    };
    const std::pair<const char*, const char*> made[] = {
        {"a", R"({"name": "a", "kind": "pluck", "from": 300})"},
        {"b", R"({"name": "b", "kind": "noise", "duration": 0.3})"},
        {"c", R"({"name": "c", "kind": "chord", "notes": [262, 330, 392]})"}};
    for (const auto& [name, json] : made) {
        const AudioClip* clip = audio.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->samples, Synthesize(recipe(json), 7).samples) << name;
    }
    std::remove(path.c_str());
}
