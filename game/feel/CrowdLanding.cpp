#include "game/feel/CrowdLanding.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/ValueTweens.h"
#include "game/characters/GameCharacter.h"
#include "game/characters/GroundChecker.h"
#include "game/crowd/GroupManager.h"
#include "game/feel/Puff.h"

namespace Feel {

FC_REGISTER_COMPONENT(CrowdLanding);

using Player::Group::GroupManager;

namespace {
constexpr float kPi = 3.14159265f;

bool OffTheGround(const Characters::GameCharacter& fruit) {
    if (fruit.Falling()) return false;  // gone over the edge: no part of a landing
    const Characters::GroundChecker* checker = fruit.Checker();
    return fruit.Jumping() || (checker && !checker->IsGrounded());
}
}  // namespace

void CrowdLanding::Fields(fc::FieldVisitor& v) {
    v.Field("minAirTime", minAirTime);
    v.Field("nodAngle", nodAngle);
    v.Field("nodTime", nodTime);
    v.Field("dust", dust);
    v.Field("dustColor", dustColor);
    v.Field("sound", sound);
}

void CrowdLanding::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_airborne", _airborne);
    v.Field("_airTime", _airTime);
    v.Field("_up", _up);
    v.Field("_landings", _landings);
    v.Field("_bump", _bump);
}

void CrowdLanding::OnDisable() { ClearNod(); }

void CrowdLanding::OnFrame() {
    const float dt = GetTime().deltaTime;
    Nod(dt);
    GroupManager* group = GroupManager::Instance();
    // Only the run's jumps: the finale's leaps into the blender or onto the scale are its own.
    if (!group || !group->HasStarted()) {
        _airborne = false;
        _airTime = 0;
        return;
    }
    int alive = 0, up = 0;
    for (const auto& ref : group->Fruits()) {
        const Characters::GameCharacter* fruit = ref.Get();
        if (!fruit || !fruit->IsAlive() || fruit->Falling()) continue;
        ++alive;
        if (OffTheGround(*fruit)) ++up;
    }
    _up = up;
    const bool mostlyUp = alive > 0 && up * 2 > alive;
    if (mostlyUp) {
        _airborne = true;
        _airTime += dt;
        return;
    }
    if (_airborne && _airTime >= minAirTime) Landed(alive);
    _airborne = false;
    _airTime = 0;
}

void CrowdLanding::Landed(int fruits) {
    ++_landings;
    _bump = 1;
    GroupManager* group = GroupManager::Instance();
    if (fc::SceneObject* original = dust.Get(); original && group)
        Puff::At(*original, group->GetTransform(), dustColor);
    // A handful of fruits lands with a pat, a big crowd with a thud.
    if (!sound.empty())
        fc::audio::AudioSystem::Of(GetWorld())
            .Play(sound, std::clamp(0.45f + static_cast<float>(fruits) / 80.0f, 0.45f, 1.0f), 1, false,
                  fc::audio::Bus::Effects, 0.2f);
}

// The view dips once and comes back: a nod of the camera's pitch, added on top of whatever the
// camera's own rules set, taken off again before the next frame's is put on. A camera in a
// flight or a shake of its own is left alone.
void CrowdLanding::Nod(float dt) {
    if (_bump <= 0 && !_nodded) return;
    fc::Camera* camera = fc::Camera::Main(GetWorld());
    fc::Transform* t = camera ? &camera->GetTransform() : nullptr;
    if (_nodded.Get() != t) ClearNod();
    const float duration = std::max(0.05f, nodTime);
    _bump = std::max(0.0f, _bump - dt / duration);
    if (!t || fc::tween::IsTweening(*t)) {
        ClearNod();
        return;
    }
    // Down fast, back slowly: a half sine over the first third, easing home over the rest.
    const float u = 1 - _bump;
    const float shape = u < 0.3f ? std::sin(u / 0.3f * kPi / 2) : 0.5f * (1 + std::cos((u - 0.3f) / 0.7f * kPi));
    const fc::Quat next = _bump > 0 ? fc::Quat::Euler(nodAngle * shape, 0, 0) : fc::Quat::Identity();
    t->SetLocalRotation(t->LocalRotation() * _applied.Inverse() * next);
    _applied = next;
    _nodded = _bump > 0 ? t : nullptr;
    if (_bump <= 0) _applied = fc::Quat::Identity();
}

void CrowdLanding::ClearNod() {
    if (fc::Transform* t = _nodded.Get()) t->SetLocalRotation(t->LocalRotation() * _applied.Inverse());
    _nodded = nullptr;
    _applied = fc::Quat::Identity();
}

}  // namespace Feel
