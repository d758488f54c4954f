/*
 * Keeps track of which named clip is playing and for how long; it moves no visuals itself. Play
 * sets the name and resets the time, OnFrame advances it, and Stop clears both. An empty _playing
 * means that nothing plays.
 */
#include "engine/render/AnimationPlayer.h"

#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(AnimationPlayer);

void AnimationClipInfo::Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("length", length);
    v.Field("loop", loop);
}

void AnimationPlayer::Fields(FieldVisitor& v) {
    v.Field("clips", _clips);
    v.Field("defaultClip", _defaultClip);
    v.Field("playAutomatically", _playAutomatically);
}

void AnimationPlayer::OnEnable() {
    if (_playAutomatically && HasDefaultClip()) Play();
}

void AnimationPlayer::OnFrame() {
    if (_playing.empty()) return;
    const AnimationClipInfo* clip = Find(_playing);
    // The name is looked up again each frame, so a clip that is no longer in the list ends
    // playback.
    if (!clip) {
        Stop();
        return;
    }
    _time += GetTime().deltaTime;
    if (_time < clip->length) return;
    // Whole rounds are taken off and the rest is kept: at time 5 with length 2, two rounds go and
    // 1 remains. A looping clip of length 0 stops instead, which avoids dividing by zero.
    if (clip->loop && clip->length > 0)
        _time -= clip->length * static_cast<float>(static_cast<int>(_time / clip->length));
    else
        Stop();
}

bool AnimationPlayer::HasDefaultClip() const { return !_defaultClip.empty() && Find(_defaultClip); }

void AnimationPlayer::AddClip(AnimationClipInfo clip) {
    // Names stay unique: a clip with a known name replaces the old one in place.
    for (AnimationClipInfo& c : _clips)
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    _clips.push_back(std::move(clip));
}

std::vector<std::string> AnimationPlayer::ClipNames() const {
    std::vector<std::string> out;
    for (const AnimationClipInfo& c : _clips) out.push_back(c.name);
    return out;
}

bool AnimationPlayer::Play() { return HasDefaultClip() && Play(_defaultClip); }

bool AnimationPlayer::Play(std::string_view clip) {
    // An unknown name leaves the current clip running.
    if (!Find(clip)) return false;
    _playing = std::string(clip);
    _time = 0;
    _history.push_back(_playing);
    return true;
}

void AnimationPlayer::Stop() {
    _playing.clear();
    _time = 0;
}

// The pointer refers into _clips, so it must not be kept across AddClip.
const AnimationClipInfo* AnimationPlayer::Find(std::string_view name) const {
    for (const AnimationClipInfo& c : _clips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace fc
