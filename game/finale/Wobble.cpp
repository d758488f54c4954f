#include "game/finale/Wobble.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"

namespace Finale {

FC_REGISTER_COMPONENT(Wobble);

void Wobble::Fields(fc::FieldVisitor& v) {
    v.Field("MaxWobble", MaxWobble);
    v.Field("WobbleSpeed", WobbleSpeed);
    v.Field("Recovery", Recovery);
}

void Wobble::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("lastPos", lastPos);
    v.Field("velocity", velocity);
    v.Field("lastRot", lastRot);
    v.Field("angularVelocity", angularVelocity);
    v.Field("wobbleAmountX", wobbleAmountX);
    v.Field("wobbleAmountZ", wobbleAmountZ);
    v.Field("wobbleAmountToAddX", wobbleAmountToAddX);
    v.Field("wobbleAmountToAddZ", wobbleAmountToAddZ);
    v.Field("pulse", pulse);
    v.Field("time", time);
}

void Wobble::OnFirstFrame() { rend = GetComponent<fc::Renderer>(); }

void Wobble::OnFrame() {
    float dt = GetTime().deltaTime;
    time += dt;
    // The clamp keeps a long frame from carrying the fade past zero: with Recovery 1, a frame of
    // 0.25 s leaves 75% of the amplitude and one of 2 s leaves none.
    float recover = fc::Clamp01(dt * Recovery);
    wobbleAmountToAddX = fc::Lerp(wobbleAmountToAddX, 0.0f, recover);
    wobbleAmountToAddZ = fc::Lerp(wobbleAmountToAddZ, 0.0f, recover);
    // A full turn in radians times WobbleSpeed, so a speed of 1 gives one swing per second. The
    // time starts at 0.5, where the sine is zero; at 0.75 it reaches -1.
    pulse = 6.2831855f * WobbleSpeed;
    float swing = std::sin(pulse * time);
    wobbleAmountX = wobbleAmountToAddX * swing;
    wobbleAmountZ = wobbleAmountToAddZ * swing;
    if (fc::Renderer* r = rend.Get()) {
        fc::Material& m = *r->GetMaterial();
        m.SetFloat(WOBBLE_X, wobbleAmountX);
        m.SetFloat(WOBBLE_Z, wobbleAmountZ);
    }
    fc::Transform& t = GetTransform();
    fc::Vec3 position = t.Position();
    fc::Vec3 euler = t.EulerAngles();
    // A paused frame has no speed: dividing by its zero time would poison the amplitude for good.
    velocity = dt > 0 ? (lastPos - position) / dt : fc::Vec3{};
    angularVelocity = euler - lastRot;
    // The limit holds for one frame's addition, not for the sum. With MaxWobble 0.03 and no
    // rotation, a velocity of 0.5 adds 0.015, and 1 or more adds 0.03. Turning about z feeds the x
    // amplitude, and turning about x feeds z.
    wobbleAmountToAddX += fc::Clamp((velocity.x + angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    wobbleAmountToAddZ += fc::Clamp((velocity.z + angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
    lastPos = position;
    lastRot = euler;
}

}  // namespace Finale
