#pragma once
// A course element's reaction to the transform of a body that entered it.
namespace fc {
class Transform;
}

namespace Level::Triggers {

class ITriggerEvent {
public:
    virtual ~ITriggerEvent() = default;
    virtual void TriggerEvent(fc::Transform& colliderTransform) = 0;
};

}  // namespace Level::Triggers
