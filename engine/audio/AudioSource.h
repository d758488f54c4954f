#pragma once
// A sound placed in a scene: a clip of the bank by name, with its volume, a pitch range it picks
// from at each play (so repeats do not sound the same), whether it loops, and whether it starts
// by itself when the object becomes active (an environment's music, a grade's cheer).
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace fc::audio {

class AudioSource final : public Component {
    FC_COMPONENT(AudioSource)
public:
    void Fields(FieldVisitor& v) override;
    void RuntimeFields(FieldVisitor& v) override;
    void OnEnable() override;
    void ResetForReuse() override { _voice = {}; }  // a one-shot of the last life rings out alone
    void OnDisable() override;

    // Plays the clip (a loop restarts); the same source waits `minInterval` between starts.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays at a pitch of its own choosing, inside no range (a gate's rising pop).
    void PlayAtPitch(float pitch);

    const std::string& Clip() const { return clip; }
    void SetClip(std::string name) { clip = std::move(name); }

private:
    std::string clip;
    float volume = 1;
    float pitchMin = 1, pitchMax = 1;
    bool loop = false;
    bool playOnEnable = false;
    Bus bus = Bus::Effects;
    float minInterval = 0.05f;

    VoiceId _voice;
    int _plays = 0;
};

}  // namespace fc::audio

FC_ENUM_NAMES(fc::audio::Bus, {"Effects", 0}, {"Music", 1});
