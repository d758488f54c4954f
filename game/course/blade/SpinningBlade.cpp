#include "game/course/blade/SpinningBlade.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/course/SlotChoices.h"

namespace Level::Obstacles {

FC_REGISTER_COMPONENT(SpinningBlade);
FC_SLOT_OBSTACLE(BladeLeft, 6, "templates/Course/Spinning Blade/Blade Left.json");
FC_SLOT_OBSTACLE(BladeRight, 7, "templates/Course/Spinning Blade/Blade Right.json");

namespace {
constexpr float kReach = 1.7f;  // hub to tip of the shape
}  // namespace

void SpinningBlade::Fields(fc::FieldVisitor& v) {
    Obstacle::Fields(v);
    PositionField(v);
    v.Field("settings", settings, fc::FieldHints::Required("a spinning blade without settings: it never turns"));
}

void SpinningBlade::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_angle", _angle);
    v.Field("_turning", _turning);
}

void SpinningBlade::OnEditorValidate() {
    Obstacle::OnEditorValidate();
    PlaceHub();
}

// The hub stands in the middle of the half the blade sweeps.
void SpinningBlade::PlaceHub() {
    SpinningBladeSettings* s = settings.Get();
    if (!s) return;
    fc::Transform& t = GetTransform();
    fc::Vec3 local = t.LocalPosition();
    local.x = GetPosition() == Position::Left ? -s->hubOffset : s->hubOffset;
    t.SetLocalPosition(local);
}

void SpinningBlade::OnFirstFrame() {
    PlaceHub();
    // The second blade of a pair starts a quarter turn on, so the two never line up.
    _angle = StartPos() == StartPosition::A ? 0.0f : 90.0f;
    _turning = settings.Get() != nullptr;
}

void SpinningBlade::OnPhysicsStep() {
    SpinningBladeSettings* s = settings.Get();
    if (!_turning || !s) return;
    const float step = s->turnSpeed * GetWorld().GetTime().fixedDeltaTime;
    _angle += step;
    if (_angle >= 360) {
        _angle = std::fmod(_angle, 360.0f);
        if (!s->turnClip.empty())
            fc::audio::AudioSystem::Of(GetWorld())
                .Play(s->turnClip, s->volume, 1, false, fc::audio::Bus::Effects, 0.05f);
    }
    fc::Vec3 e = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({e.x, s->clockwise ? _angle : -_angle, e.z});
}

std::string SpinningBlade::Problem() const {
    const SpinningBladeSettings* s = settings.Get();
    if (s && s->turnSpeed <= 0) return "a spinning blade whose settings never turn it (turnSpeed 0)";
    if (s && s->hubOffset + kReach > 3.5f)
        return "a spinning blade whose tips reach past the track's edge (hubOffset " + std::to_string(s->hubOffset) +
               ")";
    return "";
}

void SpinningBlade::Stop() {
    Obstacle::Stop();
    _turning = false;
}

}  // namespace Level::Obstacles
