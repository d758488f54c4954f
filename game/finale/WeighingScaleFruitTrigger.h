#pragma once
// On the scale's platform: each fruit that arrives leaves the crowd for the platform and hops to
// its own spot, the formation point of its index in the crowd.
#include "game/course/LevelTrigger.h"

namespace Player::Group {
class GroupFormation;
}

namespace Finale {

class WeighingScaleFruitTrigger : public Level::Triggers::LevelTrigger {
    FC_COMPONENT(WeighingScaleFruitTrigger)

public:
    void Fields(fc::FieldVisitor& v) override;
    Player::Group::GroupFormation* Formation() const;

protected:
    void OnTriggerEvent(fc::Transform& colliderTransform) override;

private:
    fc::Ref<Player::Group::GroupFormation> formation;
};

}  // namespace Finale
