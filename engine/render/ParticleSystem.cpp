#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace fc {

FC_REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("looping", looping);
    v.Field("playOnEnable", playOnEnable);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("gravity", gravity);
    v.Field("emissionRate", emissionRate);
    v.Field("burstCount", burstCount);
    v.Field("maxParticles", maxParticles);
    v.Field("coneAngle", coneAngle);
    v.Field("followObject", followObject);
}

// Checks first, so an object that already has a particle renderer keeps that one and its material.
void ParticleSystem::AddCompanions(SceneObject& o) {
    if (!o.GetComponent<ParticleRenderer>()) o.AddComponent<ParticleRenderer>();
}

void ParticleSystem::OnCreate() {
    // Each system draws its own stream, seeded in the order systems are made, so replays stay
    // identical.
    _random.Seed(0x9E3779B97F4A7C15ull ^ GetWorld().NextSerial());
}

// Starts this system alone; those on child objects go by their own playOnEnable.
void ParticleSystem::OnEnable() {
    if (playOnEnable && !_playing) Play(false);
}

void ParticleSystem::OnFrame() { Simulate(GetTime().deltaTime); }

namespace {
// Depth first, the object itself first, inactive ones included; true once `f` says stop. Walks
// the tree in place, so playing or testing a burst allocates nothing.
template <class F>
bool WalkSystems(const SceneObject& o, F& f) {
    // Systems about to be destroyed are passed over, so f never sees them.
    for (const auto& c : o.Components())
        if (auto* s = dynamic_cast<ParticleSystem*>(c.get()); s && !s->IsDestroyPending() && f(*s)) return true;
    for (const Transform* child : o.GetTransform().Children())
        if (WalkSystems(child->GetSceneObject(), f)) return true;
    return false;
}
}  // namespace

// The walk stops when its callback returns true, so f is wrapped to return false and reaches every
// system. It begins at the owning object, which also takes in other particle systems on that same
// object.
template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    auto each = [&f](ParticleSystem& s) {
        f(s);
        return false;
    };
    WalkSystems(GetSceneObject(), each);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        if (s._playing && s._emitting) return;
        s._lastOrigin = s.GetTransform().Position();
        s._playing = true;
        s._emitting = true;
        s._burstDue = true;
        s._cycleTime = 0;
        s._emitCarry = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopMode mode) {
    ForEachSystem(withChildren, [mode](ParticleSystem& s) {
        s._emitting = false;
        s._burstDue = false;
        if (mode == ParticleStopMode::StopEmittingAndClear) s._particles.clear();
        // With particles left, _playing stays true and Simulate clears it once the last one has
        // died.
        if (s._particles.empty()) s._playing = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s._particles.clear();
        // An emitting system goes on playing with an empty list.
        if (!s._emitting) s._playing = false;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // This system's own state answers first; the tree is walked only when it is idle, and only as
    // far as the first playing system.
    if (_playing || !withChildren) return _playing;
    auto playing = [](const ParticleSystem& s) { return s._playing; };
    return WalkSystems(GetSceneObject(), playing);
}

ParticleRenderer* ParticleSystem::GetRenderer() const { return GetComponent<ParticleRenderer>(); }

void ParticleSystem::Simulate(float dt) {
    if (!_playing) return;
    // Ageing comes before emission, so particles born in this step stay at the origin with age 0
    // until the next one.
    Age(dt);
    if (_emitting) {
        if (_burstDue) {
            _burstDue = false;
            Emit(burstCount);
        }
        // Only whole particles can be born, so the fraction is carried over. At rate 10 and dt
        // 0.016 each step adds 0.16: the seventh reaches 1.12, emits one and keeps 0.12.
        _emitCarry += emissionRate * dt;
        int n = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(n);
        Emit(n);
        _cycleTime += dt;
        if (duration > 0 && _cycleTime >= duration) {
            if (looping) {
                // Keeps the overshoot so cycles do not drift: a duration of 5 passed at 5.01
                // starts the next cycle at 0.01. Its burst comes in the next step.
                _cycleTime -= duration;
                _burstDue = true;
            } else {
                _emitting = false;
            }
        }
    }
    // Tested after emission, so a system whose single cycle has just ended plays on while its
    // particles live.
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::Age(float dt) {
    const Vec3 fall{0, -gravity * kGravity * dt, 0};
    Vec3 carried{};
    if (followObject) {
        const Vec3 origin = GetTransform().Position();
        carried = origin - _lastOrigin;
        _lastOrigin = origin;
    }
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt + carried;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    // The angle is measured from the axis to the cone's side, so 25 opens the cone 50 degrees
    // across and 180 covers all directions.
    const float maxTheta = std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
    // Once maxParticles are alive the rest of the count is dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        float theta = _random.Value() * maxTheta;
        float phi = _random.Value() * 2 * kPi;
        // theta tilts away from the local up axis and phi turns around it; theta 0 gives (0, 1,
        // 0). The object's rotation then takes the direction into world space.
        Vec3 dir{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        Particle p;
        p.position = origin;
        p.velocity = rotation * dir * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = startLifetime;
        _particles.push_back(p);
    }
}

}  // namespace fc
