#include "engine/render/Atmosphere.h"

#include <vector>

#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace fc {

FC_REGISTER_COMPONENT(Atmosphere);

void Atmosphere::Fields(FieldVisitor& v) {
    v.Field("priority", priority);
    v.Field("lightAngles", lightAngles);
    v.Field("lightColor", lightColor);
    v.Field("ambient", ambient);
    v.Field("skyTop", skyTop);
    v.Field("skyHorizon", skyHorizon);
    v.Field("fogColor", fogColor);
    v.Field("fogStart", fogStart);
    v.Field("fogEnd", fogEnd);
}

// The search fills a list kept from call to call.
const Atmosphere* Atmosphere::Find(const World& world) {
    static thread_local std::vector<Atmosphere*> found;
    world.FindObjectsOfType(found);
    return Best(found);
}

const Atmosphere* Atmosphere::Best(const std::vector<Atmosphere*>& candidates) {
    const Atmosphere* best = nullptr;
    for (Atmosphere* a : candidates)
        if (a->IsActiveAndEnabled() && (!best || a->priority > best->priority)) best = a;
    return best;
}

Vec3 Atmosphere::LightDirection() const {
    Vec3 d = Quat::Euler(lightAngles.x, lightAngles.y, lightAngles.z) * Vec3::Forward();
    // Normalizing needs a length to divide by; a vector too short for that becomes straight down
    // instead.
    return d.Length() > 1e-6f ? d.Normalized() : Vec3{0, -1, 0};
}

}  // namespace fc
