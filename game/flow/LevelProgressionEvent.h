/*
 * Names the level events that analytics handlers receive through LogLevelEvent.
 */
#pragma once
#include <cstdint>

namespace Quarn::Core::Analytics {

enum class LevelProgressionEvent : int32_t { Started = 0, Completed = 1, Failed = 2 };

}  // namespace Quarn::Core::Analytics
