#include "game/course/pendulum/SwingingPendulum.h"

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/course/SlotChoices.h"
#include "game/course/pendulum/SwingingPendulumShapes.h"

namespace Level::Obstacles {

FC_REGISTER_COMPONENT(SwingingPendulum);
// Across the whole track: one choice; its startPosition says which side it swings from first.
FC_SLOT_OBSTACLE(Pendulum, 8, "templates/Course/Pendulum/Pendulum.json");

void SwingingPendulum::Fields(fc::FieldVisitor& v) {
    Obstacle::Fields(v);
    v.Field("settings", settings, fc::FieldHints::Required("a pendulum without settings: it never swings"));
}

void SwingingPendulum::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_time", _time);
    v.Field("_swinging", _swinging);
}

void SwingingPendulum::OnEditorValidate() {
    Obstacle::OnEditorValidate();
    FitArm();
    Pose();
}

// The weight hangs `armLength` below the pivot: the kill volume round it and the arm drawn follow
// the settings. The shared shape is the usual arm's; another length gets an arm of its own.
void SwingingPendulum::FitArm() {
    const SwingingPendulumSettings* s = settings.Get();
    if (!s) return;
    if (auto* box = GetComponent<fc::BoxCollider>())
        if (const fc::Vec3 c = box->Centre(); c.y != -s->armLength) box->SetCentre({c.x, -s->armLength, c.z});
    auto* model = GetComponentInChildren<fc::MeshRenderer>();
    if (!model || model->MeshName() != kPendulumShape) return;
    if (s->armLength != kPendulumShapeArm)
        model->SetMesh(PendulumMesh(s->armLength));
    else if (model->HasGeneratedMesh())
        model->ClearGeneratedMesh();
}

float SwingingPendulum::AngleIn(float seconds) const {
    const SwingingPendulumSettings* s = settings.Get();
    if (!s || s->period <= 0) return 0;
    // The second pendulum of a pair starts on the other side.
    const float phase = StartPos() == StartPosition::A ? 0.0f : fc::kPi;
    return s->amplitude * std::sin(2 * fc::kPi * (_time + seconds) / s->period + phase);
}

float SwingingPendulum::DangerAcross(float seconds) const {
    const SwingingPendulumSettings* s = settings.Get();
    if (!s) return 0;
    return s->armLength * std::sin(AngleIn(seconds) * fc::kPi / 180);
}

void SwingingPendulum::Pose() {
    fc::Vec3 e = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({e.x, e.y, AngleIn(0)});
}

void SwingingPendulum::OnFirstFrame() {
    _time = 0;
    _swinging = settings.Get() != nullptr;
    FitArm();
    Pose();
}

void SwingingPendulum::OnPhysicsStep() {
    const SwingingPendulumSettings* s = settings.Get();
    if (!_swinging || !s || s->period <= 0) return;
    _time = std::fmod(_time + GetWorld().GetTime().fixedDeltaTime, s->period);
    Pose();
}

// A weight that would reach below the track, or an arm that never moves, spoils the beat.
std::string SwingingPendulum::Problem() const {
    const SwingingPendulumSettings* s = settings.Get();
    if (!s) return "";  // told as a missing reference
    if (s->period <= 0) return "a pendulum whose settings never swing it (period " + std::to_string(s->period) + ")";
    if (s->armLength > GetTransform().LocalPosition().y)
        return "a pendulum whose arm is longer than its pivot is high: the weight would go through the track";
    return "";
}

void SwingingPendulum::Stop() {
    Obstacle::Stop();
    _swinging = false;
}

}  // namespace Level::Obstacles
