/*
 * Checks the components built around a spline: the one that stores points, the one that places a
 * target at a distance along the curve, and the one that builds a mesh along it. The fixtures lay
 * out one track with known corners, so expected positions can be worked out by hand. Points are
 * kept relative to the track object, the positioner writes world poses, and the mesh is in the
 * space of its own object. Mesh settings only mark work to be done; the build happens when the
 * mesh is asked for or a frame runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePositioner.h"
#include "support/TestWorld.h"
#include "tests/engine/spline/TrackPoints.h"

namespace fc {
namespace {

using test::TrackPoints;

// The tolerance holds for each axis by itself, not for the distance between the points.
void ExpectNear(Vec3 actual, Vec3 expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// A track object with its spline and positioner, as every level scene has one.
class TrackFixture : public ::testing::Test {
protected:
    // The track runs from the origin to (0, 0, 100), bends around (-30, 0, 100) to (-30, 0, 130)
    // and ends at (-130, 0, 130). Its length is 200 plus a quarter circle of about 47.12.
    void SetUp() override {
        track = t.world.CreateObject("Track");
        spline = track->AddComponent<SplineComponent>();
        positioner = track->AddComponent<SplinePositioner>();
        positioner->SetSpline(spline);
        player = t.world.CreateObject("Player");
        // Up 100, a left turn of radius 30, then left 100.
        spline->SetPoints(TrackPoints().Straight(100).Turn({-1, 0, 0}).Straight(100).points);
    }

    test::TestWorld t;
    SceneObject* track = nullptr;
    SceneObject* player = nullptr;
    SplineComponent* spline = nullptr;
    SplinePositioner* positioner = nullptr;
};

TEST_F(TrackFixture, PointsAreKeptLocalAndReadInWorldSpace) {
    track->GetTransform().SetPosition({10, 0, 5});
    track->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    ExpectNear(spline->GetPoint(1, PointSpace::Local).position, {0, 0, 100}, 1e-4f);
    // Yaw 90 turns the local (0, 0, 100) into (100, 0, 0), so with the object's position the point
    // is at (110, 0, 5).
    ExpectNear(spline->GetPoint(1).position, Vec3{10, 0, 5} + Quat::Euler(0, 90, 0) * Vec3{0, 0, 100}, 1e-3f);
    // Written in world space, read back the same.
    std::vector<SplinePoint> world = spline->GetPoints();
    world[1].position += Vec3{0, 3, 0};
    // SetPoints takes world points and must undo the object's pose before storing them, or the
    // pose would be applied twice on reading.
    spline->SetPoints(world);
    ExpectNear(spline->GetPoints()[1].position, world[1].position, 1e-3f);
    SplinePoint p = spline->GetPoint(2);
    p.position = {1, 2, 3};
    spline->SetPoint(2, p);
    ExpectNear(spline->GetPoint(2).position, {1, 2, 3}, 1e-4f);
}

TEST_F(TrackFixture, MovingTheTrackObjectMovesTheCurve) {
    float length = spline->Length();
    ExpectNear(spline->WorldSpline().PoseAtDistance(50).position, {0, 0, 50}, 1e-3f);
    // Moved after the curve was already read once, so a world curve kept from the first reading
    // would fail here.
    track->GetTransform().SetPosition({0, 4, 0});
    ExpectNear(spline->WorldSpline().PoseAtDistance(50).position, {0, 4, 50}, 1e-3f);
    EXPECT_NEAR(spline->Length(), length, 1e-3);
}

TEST_F(TrackFixture, PositionerPlacesItsTargetFacingAlongTheTrack) {
    positioner->SetTarget(player);
    const float quarter = 0.5f * kPi * 30;
    const float h = std::sqrt(0.5f);
    // Halfway round the bend the point is 30 from the centre (-30, 0, 100) in direction (h, 0, h),
    // about (-8.79, 0, 121.21). At 150 plus the bend it is 50 into the last straight: -30 - 50 =
    // -80.
    struct Case {
        float distance;
        Vec3 position, facing;
    } cases[] = {
        {5, {0, 0, 5}, {0, 0, 1}},
        {100 + quarter / 2, {-30 + 30 * h, 0, 100 + 30 * h}, {-h, 0, h}},
        {150 + quarter, {-80, 0, 130}, {-1, 0, 0}},
        {-10, {0, 0, 0}, {0, 0, 1}},
        {5000, {-130, 0, 130}, {-1, 0, 0}},  // past the end holds at the end
    };
    for (const Case& c : cases) {
        positioner->SetDistance(c.distance);
        // The distance reads back as it was given, even -10 or 5000; only the placing is held to
        // the ends of the track.
        EXPECT_EQ(positioner->Distance(), c.distance);
        Transform& tr = player->GetTransform();
        ExpectNear(tr.Position(), c.position, 5e-3f);
        ExpectNear(tr.Forward(), c.facing, 1e-3f);
        ExpectNear(tr.Up(), Vec3::Up(), 1e-3f);
    }
}

TEST_F(TrackFixture, PositionerPlacesAChildTargetInWorldSpace) {
    SceneObject* holder = t.world.CreateObject("Holder");
    holder->GetTransform().SetPosition({50, 0, 0});
    player->GetTransform().SetParent(&holder->GetTransform());
    positioner->SetTarget(player);
    positioner->SetDistance(20);
    ExpectNear(player->GetTransform().Position(), {0, 0, 20}, 1e-3f);
    // The holder stands at x = 50, so world x 0 is local x -50. Writing the world position as a
    // local one would put the target at x = 50.
    ExpectNear(player->GetTransform().LocalPosition(), {-50, 0, 20}, 1e-3f);
}

TEST_F(TrackFixture, PositionerCanLeaveTheRotationAlone) {
    positioner->SetTarget(player);
    positioner->SetApplyRotation(false);
    // Chosen on the last straight, where the track faces -x, so an applied rotation would differ
    // from the identity.
    positioner->SetDistance(150 + 0.5f * kPi * 30);
    ExpectNear(player->GetTransform().Position(), {-80, 0, 130}, 5e-3f);
    EXPECT_TRUE(NearlyEqual(player->GetTransform().Rotation(), Quat::Identity()));
}

TEST_F(TrackFixture, PositionerMeasuresTheSplineBetweenFractions) {
    EXPECT_NEAR(positioner->Length(), 200 + 0.5f * kPi * 30, 1e-2);
    // Fractions are spread evenly over the segments between points, not over distance: one
    // segment's share covers the first straight, exactly 100 long.
    EXPECT_NEAR(positioner->Length(0, 1.0f / (spline->PointCount() - 1)), 100, 1e-3);
    SplinePositioner* unbound = track->AddComponent<SplinePositioner>();
    // Without a spline the length is 0.
    EXPECT_EQ(unbound->Length(), 0);
}

TEST_F(TrackFixture, PositionerWithoutTargetWarnsAndPlacesNothing) {
    positioner->SetDistance(20);
    EXPECT_TRUE(t.log->Contains("missing target"));
    player->GetTransform().SetPosition({1, 1, 1});
    positioner->SetTarget(player);
    // Destruction is deferred, so a frame has to pass before the target is gone.
    t.world.Destroy(player);
    t.Frames(1);
    positioner->SetDistance(30);  // the destroyed target reads as absent
    EXPECT_EQ(t.log->Count("missing target"), 2);
}

// A ground strip object below the track, carrying the mesh generator and a renderer.
class GroundFixture : public TrackFixture {
protected:
    // The base set-up goes first because the ground is made as a child of the track, and the mesh
    // finds its spline by looking up the tree.
    void SetUp() override {
        TrackFixture::SetUp();
        ground = t.world.CreateObject("Ground", &track->GetTransform());
        renderer = ground->AddComponent<MeshRenderer>();
        mesh = ground->AddComponent<SplineMesh>();
        SplineMeshChannel& reference = mesh->AddChannel("Strip");
        reference.SetMeshName("cube");
        reference.SetClipRange(0, 0);  // the reference draws nothing itself
    }
    SceneObject* ground = nullptr;
    MeshRenderer* renderer = nullptr;
    SplineMesh* mesh = nullptr;
};

TEST_F(GroundFixture, ChannelsAreAddedRemovedAndCopiedByIndex) {
    mesh->AddChannel("A");
    mesh->AddChannel("B");
    ASSERT_EQ(mesh->ChannelCount(), 3);
    EXPECT_EQ(mesh->GetChannel(1)->Name(), "A");
    EXPECT_EQ(mesh->GetChannel(3), nullptr);
    EXPECT_EQ(mesh->GetChannel(-1), nullptr);

    SplineMeshChannel* reference = mesh->GetChannel(0);
    reference->SetMinScale({7, 2, 0});
    reference->SetMinOffset({0, -1});
    reference->SetAutoCount(true);
    // Copies channel 0 over channel 2, its name and its empty clip range included, so B turns into
    // a second "Strip".
    mesh->CopyChannel(0, 2);
    const SplineMeshChannel* b = mesh->GetChannel(2);
    EXPECT_EQ(b->Name(), "Strip");
    EXPECT_EQ(b->MeshName(), "cube");
    EXPECT_EQ(b->MinScale(), Vec3(7, 2, 0));
    EXPECT_EQ(b->MinOffset(), Vec2(0, -1));
    EXPECT_TRUE(b->AutoCount());
    EXPECT_EQ(b->ClipTo(), 0);

    mesh->RemoveChannel(1);
    mesh->RemoveChannel(7);  // outside: nothing happens
    ASSERT_EQ(mesh->ChannelCount(), 2);
    // b was fetched at index 2 and is now found at index 1, still at the same address.
    EXPECT_EQ(mesh->GetChannel(1), b);  // pointers survive other channels' removal
    EXPECT_EQ(mesh->GetChannel(0), reference);
}

TEST_F(GroundFixture, RedrawLikeTheGroundRendererLeavesOneFullSegment) {
    for (int i = 0; i < 3; ++i) mesh->AddChannel("old");
    int n = mesh->ChannelCount();
    // Removing index 1 moves the later channels down, so repeating it n - 1 times clears
    // everything but the reference at 0. The count is taken first because it shrinks as the loop
    // runs.
    for (int i = 1; i < n; ++i) mesh->RemoveChannel(1);
    SplineMeshChannel* reference = mesh->GetChannel(0);
    reference->SetMinScale({7, 2, 0});
    reference->SetMinOffset({0, -1});
    SplineMeshChannel& segment = mesh->AddChannel(reference->Name());
    reference->CopySettingsTo(segment);
    float total = positioner->Length(0, 1);
    // Distances become fractions by dividing by the total length, here the full range 0 to 1. A
    // zero length could not be used this way.
    segment.SetClipRange(0 / total, total / total);
    segment.SetAutoCount(true);

    ASSERT_EQ(mesh->ChannelCount(), 2);
    // No frame has run since the channel was set up, so asking for the mesh has to build it.
    const MeshData& m = mesh->Mesh();
    ASSERT_FALSE(m.Empty());
    Vec3 lo, hi;
    m.Bounds(lo, hi);
    EXPECT_NEAR(hi.y, 0, 1e-3);  // the strip's top is the track
    // The unit cube scaled to height 2 spans -1 to 1, and the offset of -1 moves it to -2 to 0.
    // Width 7 gives the 3.5 on either side of the track used below.
    EXPECT_NEAR(lo.y, -2, 1e-3);
    EXPECT_NEAR(lo.x, -130, 0.1);
    EXPECT_NEAR(hi.x, 3.5, 1e-3);
    EXPECT_NEAR(hi.z, 130 + 3.5, 1e-3);
    // Handed to the renderer on the same object.
    ASSERT_TRUE(renderer->HasGeneratedMesh());
    EXPECT_EQ(renderer->Mesh()->VertexCount(), m.VertexCount());
}

TEST_F(GroundFixture, MeshIsBuiltAgainOnlyWhenSomethingChanged) {
    SplineMeshChannel& segment = mesh->AddChannel("Strip");
    segment.SetMeshName("cube");
    segment.SetAutoCount(true);
    int builds = 0;
    // MeshChanged fires on each build, so the counter tells real builds from frames that found
    // nothing to do.
    mesh->MeshChanged.Add([&] { ++builds; });
    t.Frames(3);
    EXPECT_EQ(builds, 1);
    size_t before = mesh->Mesh().VertexCount();
    segment.SetClipRange(0, 0.5f);
    t.Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_LT(mesh->Mesh().VertexCount(), before);
    spline->SetPoints(TrackPoints().Straight(10).points);
    t.Frames(2);
    EXPECT_EQ(builds, 3);
    // The clip range still ends at 0.5, so 5 of the 10 units are covered, by five cubes one unit
    // long.
    EXPECT_EQ(mesh->Mesh().VertexCount(), 5 * MeshData::Cube().VertexCount());
    t.Frames(2);
    EXPECT_EQ(builds, 3);
}

TEST_F(GroundFixture, TheSplineFoundUpTheTreeFollowsChangesToTheTree) {
    // A second track, and an object between the first track and the ground.
    SceneObject* other = t.world.CreateObject("Other Track");
    SplineComponent* otherSpline = other->AddComponent<SplineComponent>();
    SceneObject* between = t.world.CreateObject("Between", &track->GetTransform());
    ground->GetTransform().SetParent(&between->GetTransform());
    SplineComponent* nearer = nullptr;
    // The steps build on one another and must run in this order. The expected spline is a function
    // because "nearer" is still null when the table is made and is filled in by the second step.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<SplineComponent*()> expect;
    } steps[] = {
        {"found through an object in between", [] {}, [&] { return spline; }},
        {"a spline added nearer wins", [&] { nearer = between->AddComponent<SplineComponent>(); },
         [&] { return nearer; }},
        {"the nearer one destroyed", [&] { t.world.Destroy(nearer); }, [&] { return spline; }},
        {"moved under another track", [&] { between->GetTransform().SetParent(&other->GetTransform()); },
         [&] { return otherSpline; }},
        {"taken out of every track", [&] { between->GetTransform().SetParent(nullptr); },
         [] { return static_cast<SplineComponent*>(nullptr); }},
    };
    for (const Step& s : steps) {
        s.change();
        // A frame completes the deferred destruction in the third step before the spline is looked
        // up again.
        t.Frames(1);
        EXPECT_EQ(mesh->GetSpline(), s.expect()) << s.what;
    }
}

TEST_F(GroundFixture, MeshIsInTheGroundObjectsOwnSpace) {
    ground->GetTransform().SetLocalPosition({0, -10, 0});
    SplineMeshChannel& segment = mesh->AddChannel("Strip");
    segment.SetMeshName("cube");
    segment.SetAutoCount(true);
    Vec3 lo, hi;
    mesh->Mesh().Bounds(lo, hi);
    // The track is 10 above the ground object and half a cube adds 0.5. There is no offset here,
    // so the strip is centred on the track.
    EXPECT_NEAR(hi.y, 10.5, 1e-3);  // the cube's top at the track's height, 10 above the object
}

TEST_F(GroundFixture, ChannelWithoutCrossSectionIsSkippedWithAWarning) {
    SplineMeshChannel& bare = mesh->AddChannel("Bare");
    // A full range rules out clipping as the reason for the empty mesh; the reference channel
    // draws nothing either.
    bare.SetClipRange(0, 1);
    // Asking for the mesh runs the build that logs the warning, so this line has to stay ahead of
    // the log check.
    EXPECT_TRUE(mesh->Mesh().Empty());
    EXPECT_TRUE(t.log->Contains("channel \"Bare\" has no cross-section mesh"));
}

}  // namespace
}  // namespace fc
