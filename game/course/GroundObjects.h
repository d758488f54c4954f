#pragma once
// The layout tool's catalogue: one template for every kind of course element a section's slot
// can hold. A settings asset, kept in the game's resources as "Ground Objects".
#include "engine/base/Object.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"
#include "game/course/FruitCollectible.h"
#include "game/course/Gate.h"
#include "game/course/GateDouble.h"
#include "game/course/Obstacle.h"

namespace Level::Grounds {

class GroundObjects : public fc::Asset {
    FC_ASSET(GroundObjects)

public:
    void Fields(fc::FieldVisitor& v) override;

    fc::Ref<Level::Collectibles::FruitCollectible> apple, orange, strawberry, pineapple, watermelon;
    fc::Ref<Level::Obstacles::Obstacle> hammerLeft, hammerRight, knifeLeft, knifeRight, graterLeft, graterRight;
    fc::Ref<Level::Gates::Gate> singleGate;
    fc::Ref<Level::Gates::GateDouble> doubleGate;
    // The ramp section: a template whose tree carries the Ramp (with its fall trigger, mask and
    // water beside it), so a slot copies the whole section.
    fc::Ref<fc::SceneObject> ramp;
};

}  // namespace Level::Grounds
