#pragma once
// A spline on a scene object. The points are saved in the object's own space and read and
// written in world space by default, so moving the object moves the track.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/spline/Spline.h"

namespace fc {

enum class PointSpace { World, Local };

class SplineComponent final : public Component {
    FC_COMPONENT(SplineComponent)
public:
    int PointCount() const { return static_cast<int>(_points.size()); }
    // An index outside the list gives a default point, and setting one does nothing.
    SplinePoint GetPoint(int index, PointSpace space = PointSpace::World) const;
    void SetPoint(int index, const SplinePoint& point, PointSpace space = PointSpace::World);
    std::vector<SplinePoint> GetPoints(PointSpace space = PointSpace::World) const;
    void SetPoints(const std::vector<SplinePoint>& points, PointSpace space = PointSpace::World);

    // The curve in world space, rebuilt when the points or the object's world pose change.
    const Spline& WorldSpline() const;
    float Length() const { return WorldSpline().Length(); }
    float Length(float fromFraction, float toFraction) const { return WorldSpline().Length(fromFraction, toFraction); }

    void Fields(FieldVisitor& v) override;
    void OnEditorDraw(Gizmos& g) override;

private:
    SplineSpace CurrentSpace() const;
    void Changed() { ++_revision; }

    std::vector<SplinePoint> _points;  // local space
    uint64_t _revision = 1;
    mutable uint64_t _worldRevision = 0;
    mutable SplineSpace _worldSpace;
    mutable Spline _world;
};

}  // namespace fc
