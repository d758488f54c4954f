/*
 * Checks the strips that SplineExtruder lays along a spline, both from copies of a mesh and from a
 * swept 2D profile. The tests build a track with TrackPoints, fill an ExtrusionSettings, extrude
 * into an empty MeshData and then examine its vertex count, bounds and normals. GroundStrip gives
 * several tests the same settings, so their expected bounds follow from its scale and offset.
 * ExpectFacesAgreeWithNormals catches triangles wound the wrong way on straight and turning
 * tracks.
 */
#include "engine/spline/SplineExtruder.h"

#include <gtest/gtest.h>

#include "tests/engine/spline/TrackPoints.h"

namespace fc {
namespace {

using test::TrackPoints;

// Every triangle faces the way its vertex normals say (the mesh convention's front side).
void ExpectFacesAgreeWithNormals(const MeshData& m) {
    // The loop looks up normals by position index, so the sizes must match first. ASSERT leaves
    // only this helper, and the calling test goes on.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        Vec3 face = Cross(b - a, c - a);
        // A sliver with almost no area has no usable face direction, so it is passed over instead
        // of being normalized.
        if (face.SqrLength() < 1e-10f) continue;
        // Above 0.5 means less than 60 degrees apart, which leaves room for smoothed normals but
        // fails a flipped triangle, whose dot product is negative.
        ASSERT_GT(Dot(face.Normalized(), n.Normalized()), 0.5f) << "triangle " << i / 3;
    }
}

// The ground strip as the ground renderer sets it up: a unit cube, 7 wide, 2 high, lowered by 1.
ExtrusionSettings GroundStrip() {
    ExtrusionSettings s;
    // With a cube reaching 0.5 each way, x runs from -3.5 to 3.5 and y from -1 to 1. The offset
    // then moves y to -2 .. 0.
    s.minScale = {7, 2, 0};
    s.minOffset = {0, -1};
    s.autoCount = true;
    return s;
}

TEST(SplineExtruder, GroundStripCoversTheStraightTrack) {
    Spline track(TrackPoints().Straight(100).points);
    MeshData out;
    SplineExtruder::ExtrudeMesh(track, MeshData::Cube(), GroundStrip(), out);
    const MeshData cube = MeshData::Cube();
    EXPECT_EQ(out.VertexCount(), 100 * cube.VertexCount());  // one unit-long copy per unit
    EXPECT_EQ(out.TriangleCount(), 100 * cube.TriangleCount());
    Vec3 lo, hi;
    out.Bounds(lo, hi);
    EXPECT_NEAR(lo.x, -3.5, 1e-4);
    EXPECT_NEAR(hi.x, 3.5, 1e-4);
    EXPECT_NEAR(lo.y, -2, 1e-4);
    EXPECT_NEAR(hi.y, 0, 1e-4);  // the top of the strip is the track's height
    EXPECT_NEAR(lo.z, 0, 1e-3);
    EXPECT_NEAR(hi.z, 100, 1e-3);
    ExpectFacesAgreeWithNormals(out);
}

TEST(SplineExtruder, ClipRangeLimitsTheStrip) {
    Spline track(TrackPoints().Straight(50).Straight(50).points);
    ExtrusionSettings s = GroundStrip();
    s.clipFrom = 0.5f;  // the second point
    s.clipTo = 1;
    MeshData out;
    SplineExtruder::ExtrudeMesh(track, MeshData::Cube(), s, out);
    Vec3 lo, hi;
    out.Bounds(lo, hi);
    EXPECT_NEAR(lo.z, 50, 1e-3);
    EXPECT_NEAR(hi.z, 100, 1e-3);
    // The automatic count follows the clipped length, 50, and not the track's full 100.
    EXPECT_EQ(out.VertexCount(), 50 * MeshData::Cube().VertexCount());
}

TEST(SplineExtruder, FixedCountStretchesEachCopy) {
    Spline track(TrackPoints().Straight(30).points);
    ExtrusionSettings s;
    // No automatic count here: three copies share 30 units, so each is stretched to 10.
    s.count = 3;
    MeshData out;
    SplineExtruder::ExtrudeMesh(track, MeshData::Cube(), s, out);
    EXPECT_EQ(out.VertexCount(), 3 * MeshData::Cube().VertexCount());
    Vec3 lo, hi;
    out.Bounds(lo, hi);
    EXPECT_NEAR(hi.z - lo.z, 30, 1e-3);
}

TEST(SplineExtruder, AnAbsurdCopyCountIsCutShortNotAllocated) {
    Spline track(TrackPoints().Straight(30).points);
    ExtrusionSettings s;
    s.count = 2'000'000'000;  // a typo in a level file
    MeshData out;
    ExtrusionResult result = SplineExtruder::ExtrudeMesh(track, MeshData::Cube(), s, out);
    EXPECT_GT(out.VertexCount(), 0u);
    EXPECT_LE(out.VertexCount(), ExtrusionResult::kMaxStripVertices);
    EXPECT_TRUE(result.Capped());
    // The mesh was empty before the call, so the reported count must equal its whole vertex count.
    EXPECT_EQ(result.drawnVertices, out.VertexCount());
}

TEST(SplineExtruder, StripFollowsATurn) {
    Spline track(TrackPoints().Straight(10).Turn({-1, 0, 0}).Straight(10).points);
    MeshData out;
    SplineExtruder::ExtrudeMesh(track, MeshData::Cube(), GroundStrip(), out);
    // The turn starts at (0, 0, 10) and heads for -x with the default radius 30, which puts its
    // centre 30 to the left.
    const Vec3 centre{-30, 0, 10};
    int inTurn = 0;
    for (Vec3 p : out.positions) {
        Vec3 flat{p.x - centre.x, 0, p.z - centre.z};
        if (flat.x <= 0 || flat.z <= 0) continue;  // outside the quarter circle's sector
        ++inTurn;
        // The strip is 7 wide, so its edges run 3.5 outside and inside the radius. The last 0.05
        // is tolerance.
        EXPECT_LT(flat.Length(), 30 + 3.5 + 0.05);
        EXPECT_GT(flat.Length(), 30 - 3.5 - 0.05);
    }
    // Without this the test would pass even if no vertex fell inside the sector.
    EXPECT_GT(inTurn, 0);
    ExpectFacesAgreeWithNormals(out);
}

TEST(SplineExtruder, ProfileSweepFacesOutward) {
    Spline track(TrackPoints().Straight(20).Turn({1, 0, 0}).Straight(20).points);
    // A closed box profile, counter-clockwise looking along the travel.
    const Vec2 box[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    ExtrusionSettings s;
    s.minScale = {7, 2, 1};
    MeshData out;
    SplineExtruder::ExtrudeProfile(track, box, true, s, out);
    ASSERT_FALSE(out.Empty());
    ExpectFacesAgreeWithNormals(out);
    // The top face's normals point up, the bottom's down.
    int up = 0, down = 0;
    // Only nearly vertical normals count. The box has equal top and bottom edges swept over the
    // same path, so both totals must match.
    for (Vec3 n : out.normals) {
        up += n.y > 0.99f;
        down += n.y < -0.99f;
    }
    EXPECT_GT(up, 0);
    EXPECT_EQ(up, down);
    Vec3 lo, hi;
    out.Bounds(lo, hi);
    // The profile's half height 0.5 times the scale 2 gives 1 each way, with no offset set here.
    EXPECT_NEAR(lo.y, -1, 1e-4);
    EXPECT_NEAR(hi.y, 1, 1e-4);
}

TEST(SplineExtruder, NothingIsAddedWithoutLength) {
    MeshData out;
    // A fresh TrackPoints holds only its start point, so there is no segment to extrude along.
    SplineExtruder::ExtrudeMesh(Spline(TrackPoints().points), MeshData::Cube(), GroundStrip(), out);
    EXPECT_TRUE(out.Empty());
    Spline track(TrackPoints().Straight(10).points);
    ExtrusionSettings s = GroundStrip();
    // The track has length this time, but the clip range is empty. The same mesh is passed again
    // and must still be empty.
    s.clipFrom = s.clipTo = 0.5f;
    SplineExtruder::ExtrudeMesh(track, MeshData::Cube(), s, out);
    EXPECT_TRUE(out.Empty());
}

}  // namespace
}  // namespace fc
