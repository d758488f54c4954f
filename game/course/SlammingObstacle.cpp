#include "game/course/SlammingObstacle.h"

#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace Level::Obstacles {

FC_REGISTER_COMPONENT(SlammingObstacle);

void SlammingObstacle::Fields(fc::FieldVisitor& v) {
    Obstacle::Fields(v);
    PositionField(v);
    v.Field("settings", settings, fc::FieldHints::Required("a slamming tool without settings: it never moves"));
}

void SlammingObstacle::RuntimeFields(fc::FieldVisitor& v) { v.Field("state", state); }

void SlammingObstacle::OnFirstFrame() {
    SetInitialState();
    StartCycle();
}

void SlammingObstacle::OnEditorValidate() {
    Obstacle::OnEditorValidate();
    SetInitialState();
}

void SlammingObstacle::Stop() {
    fc::tween::Kill(GetTransform());
    Obstacle::Stop();
}

// The settings' Y rotation is never used: the side alone turns the tool round.
void SlammingObstacle::SetInitialState() {
    SlammingObstacleSettings* s = settings.Get();
    if (!s) return;
    bool a = StartPos() == StartPosition::A;
    state = a ? State::Raised : State::Grounded;
    fc::Vec3 p = a ? s->Raised() : s->Grounded();
    float y = position == Position::Left ? 0.0f : 180.0f;
    fc::Transform& t = GetTransform();
    t.SetLocalEulerAngles({p.x, y, p.z});
    fc::Vec3 local = t.LocalPosition();
    // The pair holds one X for each side, not a range to move in: by default Left stands at -28
    // and Right at 28.
    local.x = position == Position::Left ? s->PositionX().x : s->PositionX().y;
    t.SetLocalPosition(local);
}

void SlammingObstacle::StartCycle() {
    if (!settings) return;
    if (state == State::Grounded)
        Raise();
    else
        Slam();
}

void SlammingObstacle::Slam() {
    SlammingObstacleSettings* s = settings.Get();
    if (!s) return;
    DoRotate(s->Grounded(), s->SlamDuration(), s->SlamDelay(), s->SlamEase(), [this] {
        // Raise does not read state, so it can start first; state then names the pose last
        // reached, through the whole of the next delay and swing.
        Raise();
        state = State::Grounded;
    });
}

void SlammingObstacle::Raise() {
    SlammingObstacleSettings* s = settings.Get();
    if (!s) return;
    DoRotate(s->Raised(), s->RaiseDuration(), s->RaiseDelay(), s->RaiseEase(), [this] {
        Slam();
        state = State::Raised;
    });
}

void SlammingObstacle::DoRotate(fc::Vec3 eulerTarget, float duration, float delay, fc::Ease ease,
                                fc::TweenCold::Fn onComplete) {
    fc::Transform& t = GetTransform();
    // Y carries the side, 0 or 180, set by SetInitialState; taking it from the target would turn a
    // right-hand tool round.
    float y = t.LocalEulerAngles().y;
    fc::tween::LocalRotate(t, {eulerTarget.x, y, eulerTarget.z}, duration, fc::RotateMode::Shortest)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUpdate(fc::UpdateKind::Physics)
        .OnComplete(std::move(onComplete));
}

}  // namespace Level::Obstacles
