#pragma once
// Debugging aid: plays the object's default animation clip on demand (a debug button binds
// PlayAnimation).
#include "engine/base/Object.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/scene/Component.h"

namespace Tester {

class AnimationTester : public fc::Component {
    FC_COMPONENT(AnimationTester)

public:
    void RuntimeFields(fc::FieldVisitor& v) override { v.Field("_animation", _animation); }
    void OnCreate() override;
    // Without a default clip nothing plays.
    void PlayAnimation();

private:
    fc::Ref<fc::AnimationPlayer> _animation;
};

}  // namespace Tester
