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
    float sensitivity = 0.3f;
    float startingDistance = 5;
    float forwardSpeed = 10;
    float sideSpeed = 10;
    fc::Vec3 jumpForceForce{0, 15, 15};  // not saved: every asset keeps the default
    float maxLookAtAngle = 110;
    float maxClamp = 3.2f;
    float groundCheckTime = 2;  // not saved: every asset keeps the default
    float groundRaycastRange = 1.5f;
    int groundMask = 0;  // layer bits
    fc::Ref<fc::SceneObject> particleTemplate;
    fc::Ref<fc::SceneObject> splatterTemplate;
    fc::Ref<fc::SceneObject> fallSplashTemplate;
    bool showLogs = true;
};
