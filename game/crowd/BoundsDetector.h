#pragma once
// A trigger volume beside the track that tells whether the crowd's edge of its own side is the
// last thing that entered it. Leaving does not clear it; the next entry of anything else does.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/crowd/BoundSide.h"

namespace Player::Group {

class BoundsDetector : public fc::Component {
    FC_COMPONENT(BoundsDetector)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnTriggerEntry(fc::Collider& other) override;

    bool Intersecting() const { return intersecting; }
    BoundSide Side() const { return side; }
    void SetPosition(fc::Vec3 position);

private:
    BoundSide side = BoundSide::Left;
    bool intersecting = false;
};

}  // namespace Player::Group
