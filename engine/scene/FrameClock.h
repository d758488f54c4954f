#pragma once
// How the window and the page turn the real time between drawn frames into frames of the world:
// always whole steps of the same fixed frame time, as the headless runner takes them, so that a
// run plays the same on every build and under any load. A slow drawn frame takes several steps
// (never more than `kLongestCatchUp` of time: a stall is not a leap), a fast one may take none.
namespace fc {

class FrameClock {
public:
    static constexpr double kLongestCatchUp = 0.1;

    explicit FrameClock(float step = 1.0f / 60.0f) : _step(step > 0 ? step : 1.0f / 60.0f) {}
    float Step() const { return _step; }
    // The whole steps due after `realSeconds` more of real time.
    int Advance(double realSeconds);

private:
    float _step;
    double _behind = 0;  // real time not yet stepped
};

}  // namespace fc
