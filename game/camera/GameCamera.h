#pragma once
// Base of the game's cameras: what they follow and the offset derived cameras keep from it.
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace SceneCamera::Core {

class GameCamera : public fc::Component {
    FC_COMPONENT(GameCamera)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;

    void OnEnable() override;
    void OnDisable() override {}
    void OnFrame() override {}
    // Appends the transform unless the list holds it already.
    virtual void AddTarget(fc::Transform* target);
    // Removes the transform if the list holds it.
    virtual void RemoveTarget(fc::Transform* target);

protected:
    const std::vector<fc::Ref<fc::Transform>>& Targets() const { return targets; }
    fc::Vec3 Offset() const { return _offset; }

private:
    bool automaticOffset = true;
    fc::Vec3 offset;
    std::vector<fc::Ref<fc::Transform>> targets;
    fc::Vec3 _offset;
};

}  // namespace SceneCamera::Core
