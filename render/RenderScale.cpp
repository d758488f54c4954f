#include "render/RenderScale.h"

#include <algorithm>

namespace fc::render {

namespace {

// A frame this long is a hidden tab or a debugger, not load: a second, or ten budgets.
constexpr double kPausedSeconds = 1.0, kPausedBudgets = 10;
constexpr double kMaxRecoverFactor = 8;

}  // namespace

void RenderScale::Configure(const RenderScaleTuning& settings) {
    _settings.maxScale = std::max(0.25f, settings.maxScale);
    _settings.frameBudget = std::max(0.001f, settings.frameBudget);
    _settings.slowSeconds = std::max(0.1f, settings.slowSeconds);
    _settings.recoverSeconds = std::max(0.1f, settings.recoverSeconds);
    // New tuning starts afresh, at the full scale.
    _count = 0;
    _windowSeconds = 0;
    _goodSeconds = 0;
    _sinceClimb = 1e9;
    _recoverFactor = 1;
    _step = 0;
}

bool RenderScale::AddFrame(double seconds) {
    if (seconds <= 0 || seconds >= std::max(kPausedSeconds, kPausedBudgets * _settings.frameBudget)) return false;
    const int before = _step;
    _sinceClimb += seconds;
    _windowSeconds += seconds;
    if (_count < kWindow) _frames[_count++] = static_cast<float>(seconds);
    if (_windowSeconds >= _settings.slowSeconds || _count == kWindow) Judge();
    return _step != before;
}

void RenderScale::Judge() {
    auto mid = _frames.begin() + _count / 2;
    std::nth_element(_frames.begin(), mid, _frames.begin() + _count);
    _lastMedian = *mid;
    ++_windows;
    const double window = _windowSeconds;
    _count = 0;
    _windowSeconds = 0;
    const int lowest = static_cast<int>(kSteps.size()) - 1;
    if (_lastMedian > _settings.frameBudget) {
        _goodSeconds = 0;
        if (_step == lowest) return;
        // Down again soon after climbing: that step is more than this phone holds for now.
        if (_sinceClimb <= 2 * _settings.slowSeconds) _recoverFactor = std::min(kMaxRecoverFactor, _recoverFactor * 2);
        ++_step;
        return;
    }
    _goodSeconds += window;
    if (_step > 0 && _goodSeconds >= _settings.recoverSeconds * _recoverFactor) {
        --_step;
        _goodSeconds = 0;
        _sinceClimb = 0;
    }
    // A climb that held well past its test is forgiven.
    if (_sinceClimb > 30 * _settings.slowSeconds) _recoverFactor = 1;
}

float RenderScale::Scale(float devicePixelRatio) const {
    const float ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    return std::min(ratio, _settings.maxScale) * kSteps[static_cast<size_t>(_step)];
}

}  // namespace fc::render
