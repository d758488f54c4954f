/*
 * Pins down the geometry of Spline and the transforms of SplineSpace. Tracks from TrackPoints have
 * known shapes, so positions, tangents and lengths are compared with plain line and circle
 * formulas. Two kinds of parameter are used: a distance in world units, and a fraction from 0 to 1
 * in which each segment takes an equal share whatever its length. Other tests set handles, point
 * kinds and normals by hand, or change the points and watch the revision and length follow.
 */
#include "engine/spline/Spline.h"

#include <gtest/gtest.h>

#include "tests/engine/spline/TrackPoints.h"

namespace fc {
namespace {

using test::TrackPoints;

constexpr Vec3 kLeft{-1, 0, 0};
constexpr float kQuarter = 0.5f * kPi * 30;  // a turn's arc length at radius 30

// Up 100, a left turn of radius 30 around (-30, 0, 100), then left 100: a generator-made track.
Spline UpTurnLeft() { return Spline(TrackPoints().Straight(100).Turn(kLeft).Straight(100).points); }

void ExpectNear(Vec3 actual, Vec3 expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(Spline, CollinearPointsStayExactlyStraight) {
    Spline s(TrackPoints().Straight(100).Straight(100).Straight(40).points);
    EXPECT_NEAR(s.Length(), 240, 1e-3);
    // 7.5 is exact in binary and goes into 240 exactly 32 times, so the last sample lands on the
    // very end.
    for (float d = 0; d <= 240; d += 7.5f) {
        SplineSample p = s.SampleAtDistance(d);
        ExpectNear(p.position, {0, 0, d}, 2e-3f);
        // Compared exactly: on collinear points the curve may not drift sideways even by rounding.
        EXPECT_EQ(p.position.x, 0);
        EXPECT_EQ(p.position.y, 0);
        ExpectNear(p.tangent, Vec3::Forward(), 1e-6f);
    }
}

TEST(Spline, StraightRunsBesideATurnStayStraight) {
    Spline s = UpTurnLeft();
    for (float d = 0; d <= 100; d += 5) EXPECT_NEAR(s.SampleAtDistance(d).position.x, 0, 1e-4) << d;
    // The turn ends at (-30, 0, 130) after about 147.12 units, and the rest runs left at z = 130.
    for (float d = 100 + kQuarter; d <= s.Length(); d += 5)
        EXPECT_NEAR(s.SampleAtDistance(d).position.z, 130, 1e-4) << d;
}

TEST(Spline, QuarterTurnFollowsTheCircle) {
    Spline s = UpTurnLeft();
    const Vec3 centre{-30, 0, 100};
    EXPECT_NEAR(s.Length(), 200 + kQuarter, 1e-2);
    for (float d = 100; d <= 100 + kQuarter; d += 0.5f) {
        SplineSample p = s.SampleAtDistance(d);
        Vec3 radial = p.position - centre;
        EXPECT_NEAR(radial.Length(), 30, 2e-3) << d;
        // On a circle the tangent is perpendicular to the radius, so the dot product is 0.
        EXPECT_NEAR(Dot(radial.Normalized(), p.tangent), 0, 1e-3) << d;  // facing along the arc
        EXPECT_LT(Dot(p.Right(), centre - p.position), 0) << d;          // the centre is on the left
    }
}

TEST(Spline, NearlyRepeatedPointKeepsTheTurnRound) {
    // A turn sampled in steps whose single-precision sum stops just short of 1 gets one more
    // point right next to its last one.
    TrackPoints t;
    t.Straight(100).Turn(kLeft);
    SplinePoint extra = t.points.back();
    // The step from the arc's end to this point heads along (-2, 0, 1), about 27 degrees off
    // kLeft. A tangent taken from that tiny gap would bend both the arc and the straight run after
    // it.
    extra.position += Vec3{-2e-5f, 0, 1e-5f};
    t.points.push_back(extra);
    Spline s(t.Straight(100).points);
    const Vec3 centre{-30, 0, 100};
    for (float d = 100; d <= 100 + kQuarter; d += 0.5f)
        EXPECT_NEAR(Distance(s.SampleAtDistance(d).position, centre), 30, 2e-3) << d;
    // Starts one unit past the turn, clear of the doubled point.
    for (float d = 101 + kQuarter; d <= s.Length(); d += 5) {
        EXPECT_NEAR(s.SampleAtDistance(d).position.z, 130, 1e-3) << d;
        ExpectNear(s.SampleAtDistance(d).tangent, kLeft, 1e-4f);
    }
}

// One distance along the track with the position and facing expected there.
struct PoseCase {
    float distance;
    Vec3 position;
    Vec3 facing;
};

TEST(Spline, PosesAtDistancesOnATrack) {
    Spline s = UpTurnLeft();
    // The sine and cosine of 45 degrees, for the pose halfway round the turn: x = -30 + 21.21 =
    // -8.79 and z = 100 + 21.21 = 121.21.
    const float h = std::sqrt(0.5f);
    const PoseCase cases[] = {
        {0, {0, 0, 0}, {0, 0, 1}},
        {50, {0, 0, 50}, {0, 0, 1}},
        {100, {0, 0, 100}, {0, 0, 1}},
        {100 + kQuarter / 2, {-30 + 30 * h, 0, 100 + 30 * h}, {-h, 0, h}},
        {100 + kQuarter, {-30, 0, 130}, {-1, 0, 0}},
        {150 + kQuarter, {-80, 0, 130}, {-1, 0, 0}},
        {-20, {0, 0, 0}, {0, 0, 1}},         // before the start holds at the start
        {1000, {-130, 0, 130}, {-1, 0, 0}},  // past the end holds at the end
    };
    for (const PoseCase& c : cases) {
        SplineSample p = s.SampleAtDistance(c.distance);
        ExpectNear(p.position, c.position, 5e-3f);
        ExpectNear(p.tangent, c.facing, 1e-3f);
        ExpectNear(p.up, Vec3::Up(), 1e-5f);
        EXPECT_TRUE(NearlyEqual(p.Rotation(), Quat::LookRotation(c.facing), 1e-3f)) << c.distance;
    }
}

TEST(Spline, FastPoseAgreesWithTheFullSample) {
    Spline s(test::LongTrack());
    // Runs from 3 before the start to about 3 past the end, so the two ways of sampling must also
    // agree on how the ends hold.
    for (float d = -3; d < s.Length() + 3; d += 3.7f) {
        SplinePose pose = s.PoseAtDistance(d);
        SplineSample full = s.SampleAtDistance(d);
        ExpectNear(pose.position, full.position, 1e-3f);
        EXPECT_TRUE(NearlyEqual(pose.rotation, full.Rotation(), 1e-4f)) << d;
    }
}

TEST(Spline, LengthsBetweenFractionsAddUpToTheWhole) {
    Spline s(test::LongTrack());
    float sum = 0;
    // The long track has 116 segments, which share no factor with 37, so each inner boundary falls
    // inside a segment and partial lengths get tested.
    for (int i = 0; i < 37; ++i) sum += s.Length(i / 37.0f, (i + 1) / 37.0f);
    EXPECT_NEAR(sum, s.Length(0, 1), 1e-2);
    EXPECT_FLOAT_EQ(s.Length(0, 1), s.Length());
    // Swapped limits give the same positive length.
    EXPECT_FLOAT_EQ(s.Length(0.7f, 0.2f), s.Length(0.2f, 0.7f));
    // Each of the five passes adds three straights of 100 and two quarter turns, about 394.25, for
    // a total near 2071.24.
    EXPECT_NEAR(s.Length(), 100 + 5 * (300 + 2 * kQuarter), 0.1);
}

TEST(Spline, DistanceAndFractionConvertBothWays) {
    Spline s(test::LongTrack());
    for (float d : {0.0f, 1.0f, 99.5f, 333.3f, 1234.5f, s.Length()})
        EXPECT_NEAR(s.FractionToDistance(s.DistanceToFraction(d)), d, 2e-3) << d;
    // Distances off either end clamp to fractions 0 and 1.
    EXPECT_EQ(s.DistanceToFraction(-5), 0);
    EXPECT_EQ(s.DistanceToFraction(s.Length() + 5), 1);
    // Fractions share the segments equally: the first point is at 0, the second at 1 / segments.
    EXPECT_NEAR(s.FractionToDistance(1.0f / (s.PointCount() - 1)), 100, 1e-3);
}

TEST(Spline, ChangingPointsRebuildsTheCurve) {
    Spline s(TrackPoints().Straight(100).points);
    EXPECT_NEAR(s.Length(), 100, 1e-3);
    uint64_t before = s.Revision();
    // This is a copy, so the edit reaches the spline only through SetPoint.
    SplinePoint end = s.GetPoint(1);
    end.position.z = 250;
    s.SetPoint(1, end);
    // Only a change of the revision is required, not a particular step.
    EXPECT_NE(s.Revision(), before);
    EXPECT_NEAR(s.Length(), 250, 1e-3);
    s.SetPoints(TrackPoints().Straight(10).Straight(10).points);
    EXPECT_NEAR(s.Length(), 20, 1e-3);
    ExpectNear(s.EvaluatePosition(1), {0, 0, 20}, 1e-5f);
}

TEST(Spline, OutOfRangeIndicesAreIgnored) {
    Spline s(TrackPoints().Straight(100).points);
    uint64_t before = s.Revision();
    // One straight run gives two points, so 2 is the first index past the end.
    s.SetPoint(2, SplinePoint{});
    s.SetPoint(-1, SplinePoint{});
    // An ignored write must not look like a change to code that watches the revision.
    EXPECT_EQ(s.Revision(), before);
    EXPECT_EQ(s.GetPoint(5), SplinePoint{});
}

TEST(Spline, TooFewPointsHaveNoLength) {
    Spline empty;
    EXPECT_EQ(empty.Length(), 0);
    // A tolerance of 0 asks for the exact value: the origin without points, and the single point
    // itself further down.
    ExpectNear(empty.SampleAtDistance(3).position, {}, 0);
    Spline one(TrackPoints(Vec3{1, 2, 3}).points);
    EXPECT_EQ(one.Length(), 0);
    ExpectNear(one.SampleAtDistance(3).position, {1, 2, 3}, 0);
    ExpectNear(one.Evaluate(0.5f).position, {1, 2, 3}, 0);
}

TEST(Spline, HandlesShapeTheCurveAsABezier) {
    SplinePoint a, b;
    a.position = {0, 0, 0};
    a.kind = b.kind = SplinePointKind::Broken;
    // Handles are offsets from their own point, not positions. Broken points let each side have
    // its own.
    a.outHandle = {4, 0, 0};
    b.position = {0, 0, 10};
    b.inHandle = {4, 0, 0};
    Spline s({a, b});
    // Midpoint of the cubic with control points a, a + out, b + in, b.
    Vec3 mid = (a.position + (a.position + a.outHandle) * 3 + (b.position + b.inHandle) * 3 + b.position) / 8;
    // By hand: (3 * (4, 0, 0) + 3 * (4, 0, 10) + (0, 0, 10)) / 8 = (3, 0, 5).
    ExpectNear(s.EvaluatePosition(0.5f), mid, 1e-5f);
    ExpectNear(s.Evaluate(0).tangent, Vec3::Right(), 1e-5f);
}

TEST(Spline, SmoothHandlesAreMirrored) {
    SplinePoint a, b, c;
    b.position = {0, 0, 10};
    c.position = {0, 0, 20};
    b.inHandle = {-3, 0, -3};  // the leaving side mirrors it: (3, 0, 3)
    Spline s({a, b, c});
    // With two segments, fraction 0.5 is exactly the middle point b, where the mirrored handle
    // sets the direction.
    ExpectNear(s.Evaluate(0.5f).tangent, Vec3(1, 0, 1).Normalized(), 1e-5f);
}

TEST(Spline, CornerPointsMeetWithASharpCorner) {
    SplinePoint a, b, c;
    b.position = {0, 0, 10};
    b.kind = SplinePointKind::Corner;
    c.position = {10, 0, 10};
    Spline s({a, b, c});
    // Fractions below 0.5 lie on the first leg, where x stays 0, and those above on the second,
    // where z stays 10. A rounded corner would break both.
    for (float f : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(s.EvaluatePosition(f).x, 0, 1e-4) << f;
    for (float f : {0.55f, 0.7f, 0.9f}) EXPECT_NEAR(s.EvaluatePosition(f).z, 10, 1e-4) << f;
    EXPECT_NEAR(s.Length(), 20, 1e-2);
}

TEST(Spline, NormalsTiltTheUpDirection) {
    SplinePoint a, b;
    b.position = {0, 0, 10};
    // The normal leans 45 degrees sideways but is perpendicular to the travel along z, so it can
    // serve as the up direction unchanged.
    a.normal = b.normal = Vec3(1, 1, 0).Normalized();
    Spline s({a, b});
    SplineSample p = s.Evaluate(0.5f);
    ExpectNear(p.up, Vec3(1, 1, 0).Normalized(), 1e-5f);
    ExpectNear(p.Rotation() * Vec3::Up(), p.up, 1e-5f);
}

TEST(SplineSpace, PointsRoundTripThroughTheWorld) {
    SplineSpace space{{5, -2, 7}, Quat::Euler(10, 70, -5), {2, 1, 0.5f}};
    SplinePoint p;
    p.position = {1, 2, 3};
    p.normal = Vec3(0, 1, 1).Normalized();
    p.inHandle = {-1, 0, -2};
    p.outHandle = {1, 0.5f, 2};
    p.size = 3;
    SplinePoint world = space.ToWorld(p);
    // Scale comes first, then rotation, then the offset: (1, 2, 3) times (2, 1, 0.5) is (2, 2,
    // 1.5) before it is turned.
    ExpectNear(world.position, Vec3{5, -2, 7} + space.rotation * Vec3{2, 2, 1.5f}, 1e-5f);
    SplinePoint back = space.ToLocal(world);
    ExpectNear(back.position, p.position, 1e-5f);
    ExpectNear(back.normal, p.normal, 1e-5f);
    ExpectNear(back.inHandle, p.inHandle, 1e-5f);
    ExpectNear(back.outHandle, p.outHandle, 1e-5f);
    // The point's size passes through the conversion both ways without being scaled.
    EXPECT_EQ(back.size, 3);
}

TEST(SplineSpace, NormalsStayPerpendicularUnderUnevenScale) {
    SplineSpace space{{}, Quat::Identity(), {4, 1, 1}};
    SplinePoint p;
    p.normal = Vec3(1, 1, 0).Normalized();  // perpendicular to the surface direction (1, -1, 0)
    SplinePoint world = space.ToWorld(p);
    Vec3 surface = Scale(Vec3{1, -1, 0}, space.scale);
    // The surface direction becomes (4, -1, 0). Scaling the normal the same way would give (4, 1,
    // 0) and a dot product of 15; dividing by the scale gives (0.25, 1, 0) and 0.
    EXPECT_NEAR(Dot(world.normal, surface), 0, 1e-5);
    EXPECT_NEAR(world.normal.Length(), 1, 1e-5);
}

}  // namespace
}  // namespace fc
