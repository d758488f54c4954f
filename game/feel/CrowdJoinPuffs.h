#pragma once
// A bright little puff on every fruit that joins the crowd during the run (a gate's or a
// pickup's new fruits, a recruited stranger), in the fruit's own colour lifted towards white.
// A gate that makes dozens at once shows a few puffs, not dozens: at most `maxPerFrame` a frame.
#include <cstdint>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace fc {
class SceneObject;
}
namespace Characters {
class GameCharacter;
}
namespace Player::Group {
class GroupManager;
}

namespace Feel {

class CrowdJoinPuffs final : public fc::Component {
    FC_COMPONENT(CrowdJoinPuffs)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnDisable() override;
    void OnFrame() override;

    int Puffs() const { return _puffs; }

private:
    void Watch();
    void OnJoined(Characters::GameCharacter& fruit);

    fc::Ref<fc::SceneObject> puff;  // template, with a `Puff` on it
    int maxPerFrame = 6;
    float whiten = 0.55f;  // how far the fruit's colour is lifted towards white

    fc::Ref<Player::Group::GroupManager> _group;
    int _puffs = 0;    // shown
    int _skipped = 0;  // joins left without a puff (too many at once, or none free)
    int _thisFrame = 0;
    int64_t _frame = -1;
};

}  // namespace Feel
