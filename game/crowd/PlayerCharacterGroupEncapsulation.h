#pragma once
// The character group's extent, measured every frame: the box around the members' positions and
// its middle and two edge points at marker height (on opposite corners, as the fruit group's).
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/crowd/GroupColliderAndBounds.h"

namespace Player::Group {

class PlayerCharacterGroup;

class PlayerCharacterGroupEncapsulation : public fc::Component {
    FC_COMPONENT(PlayerCharacterGroupEncapsulation)

public:
    using Box = GroupColliderAndBounds::Box;

    const Box& Bounds() const { return bounds; }
    fc::Vec3 Left() const { return left; }
    fc::Vec3 Center() const { return center; }
    fc::Vec3 Right() const { return right; }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnEditorDraw(fc::Gizmos& gizmos) override;

private:
    void Encapsulate();

    fc::Ref<PlayerCharacterGroup> charGroup;
    fc::Ref<fc::Transform> centerTransform;
    Box bounds;
    fc::Vec3 left, center, right;
    bool active = false;
};

}  // namespace Player::Group
