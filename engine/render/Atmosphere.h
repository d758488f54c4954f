#pragma once
// An environment's light and air: the sun's direction and colour, how much light the shade
// keeps, the sky's gradient behind the level, the distance fog that melts the far track into
// it, and how dark the fruits' soft shadows are. One per environment scene; the window draws
// the first enabled one it finds (or these defaults).
#include <vector>

#include "engine/scene/Component.h"

namespace fc {

class Atmosphere final : public Component {
    FC_COMPONENT(Atmosphere)
public:
    void Fields(FieldVisitor& v) override;

    static const Atmosphere* Find(const World& world);  // null when no loaded scene has one
    // The one drawn of `candidates` (in the world's order): the first enabled one of the highest
    // priority, null when none is enabled.
    static const Atmosphere* Best(const std::vector<Atmosphere*>& candidates);
    int Priority() const { return priority; }
    void SetPriority(int p) { priority = p; }

    Vec3 LightDirection() const;  // where the light travels, unit length
    Color LightColor() const { return lightColor; }
    float Ambient() const { return ambient; }
    Color SkyTop() const { return skyTop; }
    Color SkyHorizon() const { return skyHorizon; }
    Color FogColor() const { return fogColor; }
    float FogStart() const { return fogStart; }
    float FogEnd() const { return fogEnd; }

private:
    int priority = 0;
    Vec3 lightAngles{50, -30, 0};  // degrees, as a transform's angles
    Color lightColor{1, 0.97f, 0.92f, 1};
    float ambient = 0.5f;
    Color skyTop{0.42f, 0.66f, 0.93f, 1};
    Color skyHorizon{0.86f, 0.93f, 0.98f, 1};
    Color fogColor{0.86f, 0.93f, 0.98f, 1};
    float fogStart = 45;
    float fogEnd = 140;
};

}  // namespace fc
