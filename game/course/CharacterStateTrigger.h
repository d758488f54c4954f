#pragma once
// A bump on the track: every fruit that runs over it hops in place.
#include "engine/scene/Component.h"

namespace Level::Triggers {

class CharacterStateTrigger : public fc::Component {
    FC_COMPONENT(CharacterStateTrigger)

public:
    void OnCreate() override;
    void OnTriggerEntry(fc::Collider& other) override;
};

}  // namespace Level::Triggers
