#pragma once
// A particle system simulated on the engine side, so playing, stopping and "is it playing" mean
// the same with or without a window. Particles are born at the system's world position with the
// start colour, size and speed, fly in a cone around its up axis and die at the end of their
// lifetime. Stopping ends the emission; the system keeps playing until its last particle dies.
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/Particle.h"
#include "engine/scene/Component.h"

namespace fc {

class ParticleRenderer;

enum class ParticleStopMode { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Component {
    FC_COMPONENT(ParticleSystem)
public:
    void Fields(FieldVisitor& v) override;
    void AddCompanions(SceneObject& o) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    // With children: the particle systems of every descendant too, inactive ones included.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopMode mode = ParticleStopMode::StopEmitting);
    void Clear(bool withChildren = true);

    // Playing from Play until stopped and its last particle has died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsStopped() const { return !_playing; }
    // Playing, or any child system playing.
    bool IsAlive(bool withChildren = true) const;

    // Advances the simulation by `dt` seconds (the per-frame step does this with scaled time).
    void Simulate(float dt);

    const std::vector<Particle>& Particles() const { return _particles; }
    size_t ParticleCount() const { return _particles.size(); }
    ParticleRenderer* GetRenderer() const;

    // Settings.
    float duration = 5;        // seconds of one emission cycle
    bool looping = true;       // cycles again at the end of the duration
    bool playOnEnable = true;  // starts when enabled
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float gravity = 0;        // multiplier of 9.81 downwards
    float emissionRate = 10;  // particles per second while emitting
    int burstCount = 0;       // particles at the start of each cycle
    int maxParticles = 1000;
    float coneAngle = 25;  // degrees either side of the up axis
    // Live particles move along with the object (a puff that stays with a running fruit).
    bool followObject = false;

private:
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    void Emit(int count);
    void Age(float dt);

    std::vector<Particle> _particles;
    Random _random;
    bool _playing = false;
    bool _emitting = false;
    bool _burstDue = false;
    float _cycleTime = 0;
    float _emitCarry = 0;
    Vec3 _lastOrigin;
};

}  // namespace fc

FC_ENUM_NAMES(fc::ParticleStopMode, {"StopEmitting", 0}, {"StopEmittingAndClear", 1});
