#include "game/finale/FinaleResult.h"

#include "engine/scene/World.h"
#include "game/finale/JuiceFinale.h"
#include "game/finale/PourLiquidSequence.h"

namespace Finale {

bool FinaleResult::ComesAfterCompletion(const fc::World& world) {
    const JuiceFinale* finale = world.FindObjectOfType<JuiceFinale>();
    return finale && finale->Pour();
}

}  // namespace Finale
