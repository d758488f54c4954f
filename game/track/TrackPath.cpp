/*
 * Takes a snapshot of the children's world positions, in child order, hands it to the tween path
 * and draws it in the editor. A child moved later shows up neither in the path nor in the drawing
 * until UpdatePath runs again.
 */
#include "game/track/TrackPath.h"

#include "engine/scene/EditorCommands.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Utilities::SplineTrack {

FC_REGISTER_COMPONENT(TrackPath);
FC_EDITOR_COMMAND(TrackPath, UpdatePath);

void TrackPath::Fields(fc::FieldVisitor& v) { v.Field("tweenPath", tweenPath); }

void TrackPath::RuntimeFields(fc::FieldVisitor& v) { v.Field("_wayPoints", _wayPoints); }

void TrackPath::UpdatePath() {
    _wayPoints.clear();
    for (fc::Transform* child : GetTransform().Children()) _wayPoints.push_back(child->Position());
    // The stored list is filled even without a tween path, so the drawing still works.
    if (fc::TweenPath* path = tweenPath.Get()) path->SetWayPoints(_wayPoints);
}

void TrackPath::OnEditorDraw(fc::Gizmos& g) {
    g.color = fc::Color::Magenta();
    for (size_t i = 0; i < _wayPoints.size(); ++i) {
        g.DrawWireSphere(_wayPoints[i], 0.4f);
        if (i > 0) g.DrawLine(_wayPoints[i - 1], _wayPoints[i]);
    }
}

}  // namespace Utilities::SplineTrack
