#pragma once
// The moment a level's finale shows what the run made of the crowd: the grade above the scale, the
// juice poured into the cup. The game's own celebration waits for it, not for the finish line.
// The list is the run's (see RunState).
#include "engine/base/Callbacks.h"
#include "game/core/RunState.h"

namespace fc {
class World;
}

namespace Finale {

class FinaleResult {
public:
    FinaleResult() = delete;

    struct Lists {
        fc::Callbacks<> shown;
    };
    static constexpr RunCallbacks<Lists, &Lists::shown> OnShown{};
    static void Show() { OnShown.Raise(); }
    // Whether a finale loaded in `world` shows its result after the level completes (a juice bar
    // pours only then); a scale grades before, and a bare finish line shows none.
    static bool ComesAfterCompletion(const fc::World& world);
};

}  // namespace Finale
