/*
 * Passes each part of a spline point to a visitor under a fixed key and ties the names of the
 * kinds to their enum values.
 */
#include "engine/scene/FieldVisitor.h"
#include "engine/spline/SplinePoint.h"

FC_ENUM_NAMES(fc::SplinePointKind, {"Smooth", 0}, {"Broken", 1}, {"Corner", 2});

namespace fc {

void SplinePoint::Fields(FieldVisitor& v) {
    v.Field("kind", kind);
    v.Field("position", position);
    v.Field("color", color);
    v.Field("normal", normal);
    v.Field("size", size);
    v.Field("inHandle", inHandle);
    v.Field("outHandle", outHandle);
}

}  // namespace fc
