/*
 * Moves a target along a spline by asking the world-space spline for a pose at the stored distance
 * and writing the enabled parts of it to the target's transform. A new distance is applied at
 * once, while a new spline, target or flag set from code waits for the next Place call.
 */
#include "engine/spline/SplinePositioner.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(SplinePositioner);

void SplinePositioner::SetDistance(float distance) {
    _distance = distance;
    Place();
}

void SplinePositioner::Place() {
    SplineComponent* spline = _spline.Get();
    SceneObject* target = _target.Get();
    if (!spline || !target) {
        // With both references missing, the message names the spline alone.
        Log::Main().Warning(
            Format("[SplinePositioner] {0}: missing {1}, target not placed", {Name(), spline ? "target" : "spline"}));
        return;
    }
    // The curve is read in world space because the pose goes to the target's world setters.
    SplinePose pose = spline->WorldSpline().PoseAtDistance(_distance);
    Transform& t = target->GetTransform();
    if (_applyPosition) t.SetPosition(pose.position);
    if (_applyRotation) t.SetRotation(pose.rotation);
}

float SplinePositioner::Length(float fromFraction, float toFraction) const {
    SplineComponent* spline = _spline.Get();
    return spline ? spline->Length(fromFraction, toFraction) : 0.0f;
}

void SplinePositioner::Fields(FieldVisitor& v) {
    v.Field("spline", _spline);
    v.Field("target", _target);
    v.Field("distance", _distance);
    v.Field("applyPosition", _applyPosition);
    v.Field("applyRotation", _applyRotation);
}

}  // namespace fc
