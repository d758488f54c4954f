#pragma once
// A list of formation points (this object's children, in order), where the weighing scale sends
// each fruit by its formation index.
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Player::Group {

class GroupFormation : public fc::Component {
    FC_COMPONENT(GroupFormation)

public:
    const std::vector<fc::Ref<fc::Transform>>& Points() const { return _points; }

    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;

private:
    std::vector<fc::Ref<fc::Transform>> _points;
};

}  // namespace Player::Group
