/*
 * Collects the transforms of its hierarchy when the editor validates the component, and joins them
 * with white lines, in the collected order, when the editor draws.
 */
#include "game/track/PathVisualizer.h"

#include "engine/scene/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Utilities::SplineTrack {

FC_REGISTER_COMPONENT(PathVisualizer);

void PathVisualizer::Fields(fc::FieldVisitor& v) { v.Field("points", points); }

void PathVisualizer::RuntimeFields(fc::FieldVisitor& v) { v.Field("_curve", _curve); }

void PathVisualizer::OnEditorValidate() {
    std::vector<fc::Transform*> found;
    GetSceneObject().GetComponentsInChildren(found, true);
    points.assign(found.begin(), found.end());
    // A third of the number of transforms: 7 of them give about 2.33.
    _curve = static_cast<float>(points.size()) / 3.0f;
}

void PathVisualizer::OnEditorDraw(fc::Gizmos& g) {
    g.color = fc::Color::White();
    fc::Transform* prev = nullptr;
    for (const fc::Ref<fc::Transform>& p : points) {
        fc::Transform* t = p.Get();
        // A reference that no longer resolves is passed over without moving prev, so the line goes
        // straight from its predecessor to its successor.
        if (!t) continue;
        if (prev) g.DrawLine(prev->Position(), t->Position());
        prev = t;
    }
}

}  // namespace Utilities::SplineTrack
