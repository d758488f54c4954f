#pragma once
// Tuning of the crowd's movement and steering, of the characters and of their deaths.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"

class PlayerSettings : public fc::Asset {
    FC_ASSET(PlayerSettings)

public:
    PlayerSettings();
    void Fields(fc::FieldVisitor& v) override;

    float Sensitivity() const { return sensitivity; }
    float StartingDistance() const { return startingDistance; }
    float Forward() const { return forwardSpeed; }
    float Sideward() const { return sideSpeed; }
    fc::Vec3 JumpForce() const { return jumpForceForce; }
    float MaxLookAtAngle() const { return maxLookAtAngle; }
    float MaxClamp() const { return maxClamp; }
    float GroundCheckTime() const { return groundCheckTime; }
    float GroundRaycastRange() const { return groundRaycastRange; }
    uint32_t GroundMask() const { return static_cast<uint32_t>(groundMask); }
    fc::SceneObject* ParticleTemplate() const { return particleTemplate.Get(); }
    fc::SceneObject* SplatterTemplate() const { return splatterTemplate.Get(); }
    // The splash where a fruit drops into a hole or runs into the water.
    fc::SceneObject* FallSplashTemplate() const { return fallSplashTemplate.Get(); }
    bool ShowLogs() const { return showLogs; }

private:
    float sensitivity;
    float startingDistance;
    float forwardSpeed;
    float sideSpeed;
    fc::Vec3 jumpForceForce;  // not saved: every asset keeps the default
    float maxLookAtAngle;
    float maxClamp;
    float groundCheckTime;  // not saved: every asset keeps the default
    float groundRaycastRange;
    int groundMask;  // layer bits
    fc::Ref<fc::SceneObject> particleTemplate;
    fc::Ref<fc::SceneObject> splatterTemplate;
    fc::Ref<fc::SceneObject> fallSplashTemplate;
    bool showLogs;
};
