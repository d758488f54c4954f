#pragma once
// How finely the world is drawn, frame by frame: the device pixel ratio up to the settings' cap,
// times a step that falls by one when the frame time stays over budget (its median over
// `slowSeconds`, so a single hitch of a scene load does not count) and climbs back by one after
// `recoverSeconds` within budget. A climb that fails again at once waits twice as long the next
// time, so a phone that cannot hold a step does not see-saw on it.
#include <array>
#include <cstddef>

#include "engine/render/RenderScaleSettings.h"

namespace fc::render {

class RenderScale {
public:
    static constexpr std::array<float, 4> kSteps{1.0f, 0.8f, 0.65f, 0.5f};

    // Takes new tuning and starts again at the full scale.
    void Configure(const RenderScaleTuning& settings);
    const RenderScaleTuning& Settings() const { return _settings; }
    // One frame that took `seconds` (from the last frame's start to this one's). True when the
    // step changed.
    bool AddFrame(double seconds);
    // Pixels per page unit to draw the world at, for a device of `devicePixelRatio`.
    float Scale(float devicePixelRatio) const;
    int Step() const { return _step; }
    double MedianFrame() const { return _lastMedian; }  // seconds, of the last full window
    int Windows() const { return _windows; }            // windows judged so far

private:
    static constexpr size_t kWindow = 512;  // frames a window keeps at most
    void Judge();

    RenderScaleTuning _settings;
    std::array<float, kWindow> _frames{};
    size_t _count = 0;
    double _windowSeconds = 0;
    double _goodSeconds = 0;    // within budget in a row
    double _sinceClimb = 1e9;   // seconds since the last step up
    double _recoverFactor = 1;  // doubles after a failed climb
    double _lastMedian = 0;
    int _step = 0;
    int _windows = 0;
};

}  // namespace fc::render
