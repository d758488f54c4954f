#pragma once
// A call after some seconds of real time, whatever the time scale (the scene-loaded announcement).
#include <functional>

namespace fc {
class World;
}

void CallAfterRealTime(fc::World& world, float seconds, std::function<void()> call);
