#pragma once
// Builds triangle meshes that follow a spline: a small mesh repeated and bent along it, or a 2D
// profile swept along it. Both append to an existing MeshData.
#include <span>
#include <vector>

#include "engine/base/MeshData.h"
#include "engine/spline/Spline.h"

namespace fc {

struct ExtrusionSettings {
    // Across (x), up (y) and along (z) the curve; x and y are also multiplied by the point size.
    // A z of 0 or less keeps the piece's own length.
    Vec3 minScale = Vec3::One();
    Vec2 minOffset;                  // across and up, after scaling
    float clipFrom = 0, clipTo = 1;  // fractions of the spline
    // On: the piece is repeated as often as the clipped length needs; off: `count` times.
    bool autoCount = false;
    int count = 1;
};

// How many vertices one strip wanted and how many it got: a real track needs a few thousand,
// so more than the cap means wrong data (a point kilometres away, a repeat count of millions),
// and the strip is cut short rather than cost the phone its memory.
struct ExtrusionResult {
    static constexpr double kMaxStripVertices = 65'536;
    double wantedVertices = 0;
    double drawnVertices = 0;
    bool Capped() const { return wantedVertices > drawnVertices; }
};

class SplineExtruder {
public:
    // Each copy of `piece` spans its z extent, stretched so that the copies fill the clip range
    // end to end. Nothing is added when the clipped length is 0.
    static ExtrusionResult ExtrudeMesh(const Spline& spline, const MeshData& piece, const ExtrusionSettings& s,
                                       MeshData& out);
    // One ring per length-table sample inside the clip range (fewer, evenly picked, when that
    // would pass the cap). The outside lies to the left of each profile edge (x across, y up), so
    // a closed profile runs counter-clockwise.
    static ExtrusionResult ExtrudeProfile(const Spline& spline, std::span<const Vec2> profile, bool closed,
                                          const ExtrusionSettings& s, MeshData& out);
    // The clip range as distances along the spline, in ascending order.
    static void ClipDistances(const Spline& spline, const ExtrusionSettings& s, float& from, float& to);
};

}  // namespace fc
