#include "game/course/SlidingObstacle.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

namespace Level::Obstacles {

FC_REGISTER_COMPONENT(SlidingObstacle);

void SlidingObstacle::Fields(fc::FieldVisitor& v) {
    Obstacle::Fields(v);
    v.Field("settings", settings, fc::FieldHints::Required("a sliding tool without settings: it never moves"));
    PositionField(v);
}

void SlidingObstacle::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("state", state);
    v.Field("newLocalPos", newLocalPos);
}

void SlidingObstacle::OnFirstFrame() {
    SetInitialState();
    StartCycle();
}

void SlidingObstacle::OnEditorValidate() {
    Obstacle::OnEditorValidate();
    SetInitialState();
}

void SlidingObstacle::Stop() {
    // The running tween is what carries the chain on, so it is killed before the base class stops.
    fc::tween::Kill(GetTransform());
    Obstacle::Stop();
}

// The start pose takes the settings' Y as well; the slides themselves move X only.
void SlidingObstacle::SetInitialState() {
    SlidingObstacleSettings* s = settings.Get();
    if (!s) return;
    bool a = StartPos() == StartPosition::A;
    state = a ? State::In : State::Out;
    fc::Vec3 p = a ? s->In() : s->Out();
    fc::Transform& t = GetTransform();
    // The settings describe the left side. With the default out X of -5, Right starts at 5; Z
    // stays as placed in the scene.
    newLocalPos = {position == Position::Right ? -p.x : p.x, p.y, t.LocalPosition().z};
    t.SetLocalPosition(newLocalPos);
}

void SlidingObstacle::StartCycle() {
    if (!settings) return;
    // The first slide leads away from the start pose: StartPosition::A gives In, so SlideOut runs
    // first, after its own delay.
    if (state == State::Out)
        SlideIn();
    else
        SlideOut();
}

void SlidingObstacle::SlideOut() {
    SlidingObstacleSettings* s = settings.Get();
    if (!s) return;
    DoLocalPosition(s->Out(), s->OutDuration(), s->OutDelay(), s->OutEase(), [this] {
        // The next slide is queued before state is written, which works because SlideIn does not
        // read state.
        SlideIn();
        state = State::Out;
    });
}

void SlidingObstacle::SlideIn() {
    SlidingObstacleSettings* s = settings.Get();
    if (!s) return;
    DoLocalPosition(s->In(), s->InDuration(), s->InDelay(), s->InEase(), [this] {
        SlideOut();
        state = State::In;
    });
}

void SlidingObstacle::DoLocalPosition(fc::Vec3 localTarget, float duration, float delay, fc::Ease ease,
                                      fc::TweenCold::Fn onComplete) {
    float x = position == Position::Right ? -localTarget.x : localTarget.x;
    fc::tween::LocalMoveX(GetTransform(), x, duration, false)
        .SetDelay(delay)
        .SetEase(ease)
        .OnComplete(std::move(onComplete));
}

}  // namespace Level::Obstacles
