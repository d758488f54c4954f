#pragma once
// A call after some seconds of real time, whatever the time scale (the scene-loaded announcement).
#include <functional>

void CallAfterRealTime(float seconds, std::function<void()> call);
