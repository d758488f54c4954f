#pragma once
// Translates a level event for one analytics service.
#include "game/flow/LevelProgressionEvent.h"

namespace Quarn::Core::Analytics {

template <class T>
class IAnalyticEventHandler {
public:
    virtual ~IAnalyticEventHandler() = default;
    virtual void Initialize() = 0;
    virtual void LogLevelEvent(LevelProgressionEvent event, T eventData) = 0;
};

}  // namespace Quarn::Core::Analytics
