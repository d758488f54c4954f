#pragma once
// The crowd coming down after a ramp or a jump pad lands with a bump: a short nod of the view, a
// thud as loud as the crowd is big and a ring of dust where it came down. Each fruit's own
// squash is its body's (the drawn model's, never the physics body). A landing is counted when
// most of the crowd has been off the ground long enough to be a jump, not a step or a bump.
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Feel {

class CrowdLanding final : public fc::Component {
    FC_COMPONENT(CrowdLanding)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnDisable() override;
    void OnFrame() override;

    int Landings() const { return _landings; }
    bool Airborne() const { return _airborne; }
    float Bump() const { return _bump; }

private:
    void Landed(int fruits);
    void Nod(float dt);
    void ClearNod();

    float minAirTime = 0.35f;       // seconds most of the crowd must have been up
    float nodAngle = 2.2f;          // degrees the view dips at the touch-down
    float nodTime = 0.28f;          // seconds of the dip and its way back
    fc::Ref<fc::SceneObject> dust;  // template, with a `Puff` on it
    fc::Color dustColor{1, 0.97f, 0.88f, 0.85f};
    std::string sound = "land";  // a clip of the sound bank

    bool _airborne = false;  // most of the crowd is off the ground
    float _airTime = 0;
    int _up = 0;  // fruits off the ground this frame
    int _landings = 0;
    float _bump = 0;  // what is left of the last landing's nod, 1 at touch-down
    fc::Ref<fc::Transform> _nodded;
    fc::Quat _applied = fc::Quat::Identity();
};

}  // namespace Feel
