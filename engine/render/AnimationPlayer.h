#pragma once
// The legacy animation player: named clips, one default clip, played by name. Clip contents
// (curves) belong to the window renderer's assets; here a clip is its name, length and looping.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace fc {

struct AnimationClipInfo {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    void Fields(FieldVisitor& v);
};

class AnimationPlayer final : public Component {
    FC_COMPONENT(AnimationPlayer)
public:
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnFrame() override;

    // The default clip names one of the clips.
    bool HasDefaultClip() const;
    const std::string& DefaultClip() const { return _defaultClip; }
    void SetDefaultClip(std::string name) { _defaultClip = std::move(name); }
    void AddClip(AnimationClipInfo clip);
    std::vector<std::string> ClipNames() const;

    // False (and nothing changes) when there is no such clip.
    bool Play();
    bool Play(std::string_view clip);
    void Stop();
    bool IsPlaying() const { return !_playing.empty(); }
    bool IsPlaying(std::string_view clip) const { return !_playing.empty() && _playing == clip; }
    const std::string& PlayingClip() const { return _playing; }
    float ClipTime() const { return _time; }
    // Clips started, in order, for tests and the headless report.
    const std::vector<std::string>& PlayHistory() const { return _history; }

private:
    const AnimationClipInfo* Find(std::string_view name) const;

    std::vector<AnimationClipInfo> _clips;
    std::string _defaultClip;
    bool _playAutomatically = true;
    std::string _playing;
    float _time = 0;
    std::vector<std::string> _history;
};

}  // namespace fc
