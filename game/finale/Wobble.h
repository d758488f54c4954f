#pragma once
// Makes a liquid's surface slosh when its container moves or turns: each frame's movement adds a
// little amplitude (at most MaxWobble per axis), the surface swings at WobbleSpeed per second and
// the amplitude dies away at Recovery.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace fc {
class Renderer;
}

namespace Finale {

class Wobble : public fc::Component {
    FC_COMPONENT(Wobble)

public:
    static constexpr const char* WOBBLE_X = "_WobbleX";
    static constexpr const char* WOBBLE_Z = "_WobbleZ";
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnFrame() override;

    float AmountX() const { return wobbleAmountX; }
    float AmountZ() const { return wobbleAmountZ; }
    float AmplitudeX() const { return wobbleAmountToAddX; }
    float AmplitudeZ() const { return wobbleAmountToAddZ; }

private:
    fc::Ref<fc::Renderer> rend;
    fc::Vec3 lastPos;
    fc::Vec3 velocity;
    fc::Vec3 lastRot;
    fc::Vec3 angularVelocity;
    float MaxWobble = 0.03f;
    float WobbleSpeed = 1;
    float Recovery = 1;
    float wobbleAmountX = 0;
    float wobbleAmountZ = 0;
    float wobbleAmountToAddX = 0;
    float wobbleAmountToAddZ = 0;
    float pulse = 0;
    float time = 0.5f;
};

}  // namespace Finale
