#pragma once
// The component of the object that carries the player's crowd along the track (the player).
// A character below one belongs to the crowd; the characters only need to recognise it, so the
// player derives from this and the characters never see the crowd's own code.
#include "engine/scene/Component.h"

namespace Characters {

class CrowdCarrier : public fc::Component {};

}  // namespace Characters
