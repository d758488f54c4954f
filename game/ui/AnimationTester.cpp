/*
 * Looks up the animation player on its own object once, at creation, and starts its default clip
 * when the UI action arrives; without a player the action does nothing.
 */
#include "game/ui/AnimationTester.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiActions.h"

namespace Tester {

FC_REGISTER_COMPONENT(AnimationTester);
FC_UI_ACTION(AnimationTester, PlayAnimation);

void AnimationTester::OnCreate() { _animation = GetComponent<fc::AnimationPlayer>(); }

void AnimationTester::PlayAnimation() {
    fc::AnimationPlayer* animation = _animation.Get();
    if (animation && animation->HasDefaultClip()) animation->Play();
}

}  // namespace Tester
