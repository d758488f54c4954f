#pragma once
// A path of way points (world positions) for the tweening facility; the track tools fill it.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace fc {

class TweenPath final : public Component {
    FC_COMPONENT(TweenPath)
public:
    const std::vector<Vec3>& WayPoints() const { return _wayPoints; }
    void SetWayPoints(std::vector<Vec3> points) { _wayPoints = std::move(points); }
    // The point a fraction 0..1 of the way along start -> way points, by length.
    Vec3 PointAt(Vec3 start, float fraction) const;
    void Fields(FieldVisitor& v) override;

private:
    std::vector<Vec3> _wayPoints;
};

}  // namespace fc
