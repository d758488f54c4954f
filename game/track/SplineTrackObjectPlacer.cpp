#include "game/track/SplineTrackObjectPlacer.h"

#include "engine/scene/EditorCommands.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/TypeRegistry.h"
#include "game/track/SplineTrackCreator.h"
#include "game/track/SplineTrackObjectUnit.h"

namespace Utilities::SplineTrack {

FC_REGISTER_COMPONENT(SplineTrackObjectPlacer);
FC_EDITOR_COMMAND(SplineTrackObjectPlacer, Refresh);

namespace {
constexpr float kMarkerHeight = 10;
}

void SplineTrackObjectPlacer::Fields(fc::FieldVisitor& v) {
    v.Field("splineTrackCreator", splineTrackCreator);
    v.Field("positioner", positioner);
    v.Field("spline", spline);
    v.Field("startDistance", startDistance);
    v.Field("gap", gap);
    v.Field("length", length);
}

void SplineTrackObjectPlacer::RuntimeFields(fc::FieldVisitor& v) { v.Field("_turnMarkers", _turnMarkers); }

void SplineTrackObjectPlacer::Refresh() {
    MarkTurns();
    fc::SplinePositioner* p = positioner.Get();
    if (!p) return;
    std::vector<SplineTrackObjectUnit*> units;
    GetSceneObject().GetComponentsInChildren(units);
    if (units.empty()) return;
    length = p->Length(0, 1);
    // With the defaults of 15 and 10 and a track 40 long, the units stand at 15, 25 and 35; the
    // fourth would be at 45 and is put at 40, and a fifth is not touched.
    float d = startDistance;
    for (SplineTrackObjectUnit* unit : units) {
        // The target has to change before the distance is set, or the distance would move the
        // previous unit. After the loop the positioner still targets the last unit placed.
        p->SetTarget(&unit->GetSceneObject());
        if (d > length) {
            // The first unit past the end stands at the end; the rest keep their places.
            p->SetDistance(length);
            break;
        }
        p->SetDistance(d);
        d += gap;
    }
}

// Starts at 1 because the first point has no predecessor. With a straight distance of 20 and
// points at 0, 20, 25 and 30 along a line, the result is 2 and 3; a gap of exactly 20 is not a
// turn.
std::vector<int> SplineTrackObjectPlacer::TurnPointIndices() const {
    std::vector<int> out;
    fc::SplineComponent* s = spline.Get();
    SplineTrackCreator* creator = splineTrackCreator.Get();
    if (!s || !creator) return out;
    for (int i = 1; i < s->PointCount(); ++i)
        if (fc::Distance(s->GetPoint(i - 1).position, s->GetPoint(i).position) < creator->StraightDistance())
            out.push_back(i);
    return out;
}

void SplineTrackObjectPlacer::MarkTurns() {
    _turnMarkers.clear();
    // Needs no null check: without a spline the index list is empty and the loop body does not
    // run.
    fc::SplineComponent* s = spline.Get();
    for (int i : TurnPointIndices()) _turnMarkers.push_back(s->GetPoint(i).position);
}

void SplineTrackObjectPlacer::OnEditorDraw(fc::Gizmos& g) {
    // Shown whenever the editor drawings are, rather than for a moment after each refresh.
    fc::SplineComponent* s = spline.Get();
    if (!s) return;
    g.color = fc::Color::Red();
    for (int i : TurnPointIndices()) {
        fc::Vec3 foot = s->GetPoint(i).position;
        g.DrawLine(foot, foot + fc::Vec3::Up() * kMarkerHeight);
    }
}

}  // namespace Utilities::SplineTrack
