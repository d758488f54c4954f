#include "game/flow/RealTimeDelay.h"

#include <vector>

#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

namespace {

// Fires due calls after the frame's per-frame steps, the way the tweens' delayed calls do.
class RealTimeCalls final : public fc::WorldSystem {
public:
    void Add(double due, std::function<void()> call) { _calls.push_back({due, std::move(call)}); }

    void AfterFrame(fc::World& world) override {
        double now = world.GetTime().unscaledTime;
        std::vector<Call> due;
        for (size_t i = 0; i < _calls.size();) {
            if (_calls[i].due <= now + 1e-9) {
                due.push_back(std::move(_calls[i]));
                _calls.erase(_calls.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        for (Call& c : due) c.call();  // may schedule more; those wait for their own time
    }

private:
    struct Call {
        double due;
        std::function<void()> call;
    };
    std::vector<Call> _calls;
};

}  // namespace

void CallAfterRealTime(fc::World& world, float seconds, std::function<void()> call) {
    auto* calls = world.GetSystem<RealTimeCalls>();
    if (!calls) calls = world.AddSystem(std::make_unique<RealTimeCalls>());
    calls->Add(world.GetTime().unscaledTime + seconds, std::move(call));
}
