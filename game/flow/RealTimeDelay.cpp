/*
 * Schedules a tween delay that owns the moved-in call, so the caller need not keep it.
 */
#include "game/flow/RealTimeDelay.h"

#include "engine/tween/ValueTweens.h"

void CallAfterRealTime(float seconds, std::function<void()> call) {
    fc::tween::DelayedCall(
        seconds, [call = std::move(call)] { call(); }, /*ignoreTimeScale=*/true);
}
