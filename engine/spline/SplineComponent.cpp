/*
 * Stores control points in local space and derives a world-space Spline from them on demand. Edits
 * bump `_revision`; WorldSpline compares it and the transform's present pose with those of its
 * last build, so a moved object needs no notification. Length queries and the editor drawing both
 * go through that cached spline.
 */
#include "engine/spline/SplineComponent.h"

#include "engine/scene/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(SplineComponent);

namespace {

bool SameSpace(const SplineSpace& a, const SplineSpace& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace

SplineSpace SplineComponent::CurrentSpace() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

SplinePoint SplineComponent::GetPoint(int index, PointSpace space) const {
    if (index < 0 || index >= PointCount()) return {};
    const SplinePoint& p = _points[static_cast<size_t>(index)];
    return space == PointSpace::World ? CurrentSpace().ToWorld(p) : p;
}

void SplineComponent::SetPoint(int index, const SplinePoint& point, PointSpace space) {
    if (index < 0 || index >= PointCount()) return;
    _points[static_cast<size_t>(index)] = space == PointSpace::World ? CurrentSpace().ToLocal(point) : point;
    Changed();
}

std::vector<SplinePoint> SplineComponent::GetPoints(PointSpace space) const {
    if (space == PointSpace::Local) return _points;
    SplineSpace s = CurrentSpace();
    std::vector<SplinePoint> out;
    out.reserve(_points.size());
    for (const SplinePoint& p : _points) out.push_back(s.ToWorld(p));
    return out;
}

void SplineComponent::SetPoints(const std::vector<SplinePoint>& points, PointSpace space) {
    if (space == PointSpace::Local) {
        _points = points;
    } else {
        SplineSpace s = CurrentSpace();
        _points.clear();
        _points.reserve(points.size());
        for (const SplinePoint& p : points) _points.push_back(s.ToLocal(p));
    }
    Changed();
}

// Returns the cached member, so a later call after an edit or a move changes what an earlier
// reference shows.
const Spline& SplineComponent::WorldSpline() const {
    SplineSpace now = CurrentSpace();
    if (_worldRevision != _revision || !SameSpace(now, _worldSpace)) {
        _worldSpace = now;
        _worldRevision = _revision;
        // This only hands over the points and marks the spline changed; its curve and length table
        // are built at the next query on it.
        _world.SetPoints(GetPoints(PointSpace::World));
    }
    return _world;
}

void SplineComponent::Fields(FieldVisitor& v) {
    v.Field("points", _points);
    // Reading fills `_points` without passing through a setter, so the cached world spline has to
    // be made stale here.
    if (v.IsReading()) Changed();
}

void SplineComponent::OnEditorDraw(Gizmos& g) {
    const Spline& s = WorldSpline();
    float length = s.Length();
    // A spline with fewer than two points has length 0 and draws nothing.
    if (length <= 0) return;
    g.color = Color::Yellow();
    Vec3 prev = s.PoseAtDistance(0).position;
    // The bound lies one step past the end so that the last line reaches it: a length of 5 visits
    // 2, 4 and 6, and the pose at 6 is held at 5.
    for (float d = 2; d < length + 2; d += 2) {
        Vec3 p = s.PoseAtDistance(d).position;
        g.DrawLine(prev, p);
        prev = p;
    }
}

}  // namespace fc
