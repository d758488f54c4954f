#pragma once
// Dresses the counter on both sides of the level's track with the kitchen things below it (its
// inactive children are the models): one every `gap` metres on each side, `near` to `far` from
// the track's middle line, never within `clearance` of any part of the track (a winding track
// passes by its own props), each turned at random. It stands in the environment scene, so every
// level played there is dressed, and dresses again when a new level brings a new track.
#include <cstdint>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineComponent.h"

namespace Scenery {

class SceneryPlacer final : public fc::Component {
    FC_COMPONENT(SceneryPlacer)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFrame() override;
    void OnDisable() override { Clear(); }

    int Placed() const { return _placed; }

private:
    void Clear();
    void Place(const fc::SplineComponent& track);

    float gap = 8;
    float near = 12;
    float far = 20;
    float clearance = 9;
    float groundHeight = -3;  // the counter's top
    int seed = 7;
    fc::Ref<fc::SplineComponent> _track;
    std::vector<fc::Ref<fc::SceneObject>> _props;
    int _placed = 0;
};

}  // namespace Scenery
