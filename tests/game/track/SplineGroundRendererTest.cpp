// The ground strip: one reference cross-section turned into one segment along the whole track.
#include "game/track/SplineGroundRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "game/track/TrackBuilder.h"
#include "support/TestWorld.h"

namespace tracktest {
namespace {

// Loads one scene holding a track and keeps pointers to the renderer and spline mesh on its ground
// child. The world owns both, and they are null until Build has run.
class GroundStrip : public ::testing::Test {
protected:
    void Build(std::vector<fc::SplinePoint> points = Points({{0, 0, 0}, {0, 0, 100}})) {
        // The points are captured by value because the builder runs later, when the world loads
        // the scene.
        tw.source.builders["L"] = [points](fc::Scene& s) { AddTrack(s, "Track", points); };
        tw.world.LoadScene("L");
        tw.Frames(1);
        ground = tw.world.FindObject("Track/Track Ground")->GetComponent<SplineGroundRenderer>();
        mesh = ground->GetComponent<fc::SplineMesh>();
    }
    fc::test::TestWorld tw;
    SplineGroundRenderer* ground = nullptr;
    fc::SplineMesh* mesh = nullptr;
};

// The parameter is the number of channels present before the redraw, the reference channel
// included.
class GroundRedraw : public GroundStrip, public ::testing::WithParamInterface<int> {};

TEST_P(GroundRedraw, LeavesTheReferenceChannelAndOneFullLengthSegmentNamedLikeIt) {
    Build();
    // Counting starts at 1 because channel 0 already exists: a parameter of 3 adds two old
    // channels and 1 adds none. All of the old ones must be gone after the redraw, whatever their
    // number.
    for (int i = 1; i < GetParam(); ++i) mesh->AddChannel("Old " + std::to_string(i)).SetMeshName("sphere");
    ground->RedrawGround();

    ASSERT_EQ(mesh->ChannelCount(), 2);
    const fc::SplineMeshChannel& reference = *mesh->GetChannel(0);
    const fc::SplineMeshChannel& segment = *mesh->GetChannel(1);
    EXPECT_EQ(reference.Name(), "Strip");
    EXPECT_EQ(reference.MinScale(), (fc::Vec3{7, 2, 0}));
    // Half the height of 2, downwards. The cross-section is centred on its offset, so this brings
    // its top level with the track.
    EXPECT_EQ(reference.MinOffset(), (fc::Vec2{0, -1}));
    EXPECT_EQ(segment.Name(), "Strip");
    EXPECT_EQ(segment.MeshName(), "cube");
    EXPECT_EQ(segment.MinScale(), reference.MinScale());
    EXPECT_FLOAT_EQ(segment.ClipFrom(), 0);
    EXPECT_FLOAT_EQ(segment.ClipTo(), 1);
    EXPECT_TRUE(segment.AutoCount());
    EXPECT_FALSE(reference.AutoCount());
    EXPECT_FLOAT_EQ(ground->_totalDistance, 100);
}

INSTANTIATE_TEST_SUITE_P(GroundStrip, GroundRedraw, ::testing::Values(1, 2, 3, 5),
                         [](const auto& info) { return std::to_string(info.param) + "Channels"; });

TEST_F(GroundStrip, TheStripIsTheTracksWidthAndItsTopIsTheTrackSurface) {
    Build();
    ground->RedrawGround();
    // The channels can be read straight after a redraw, but the mesh built from them is read a
    // frame later.
    tw.Frames(1);
    const fc::MeshData& m = mesh->Mesh();
    ASSERT_FALSE(m.positions.empty());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (fc::Vec3 p : m.positions) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    // A width of 7 gives 3.5 to each side. A height of 2 moved down by 1 spans -2 to 0, so the
    // surface lies at the height of the spline.
    EXPECT_NEAR(minX, -3.5f, 1e-3);
    EXPECT_NEAR(maxX, 3.5f, 1e-3);
    EXPECT_NEAR(minY, -2, 1e-3);
    EXPECT_NEAR(maxY, 0, 1e-3);
    EXPECT_NEAR(minZ, 0, 1e-3);
    EXPECT_NEAR(maxZ, 100, 1e-3);
}

TEST_F(GroundStrip, ASizeChangeShowsAtTheNextRedrawOnly) {
    Build();
    ground->RedrawGround();
    Edit(*ground, {{"trackWidth", 10}, {"trackHeight", 4}});
    EXPECT_FLOAT_EQ(ground->Width(), 10);
    // The width already reads 10 here while the segment keeps the scale it was drawn with. Code
    // that edits the size has to redraw before the strip follows.
    EXPECT_EQ(mesh->GetChannel(1)->MinScale(), (fc::Vec3{7, 2, 0}));
    ground->RedrawGround();
    EXPECT_EQ(mesh->GetChannel(1)->MinScale(), (fc::Vec3{10, 4, 0}));
    EXPECT_EQ(mesh->GetChannel(1)->MinOffset(), (fc::Vec2{0, -2}));
}

TEST_F(GroundStrip, ASplineOfOnePointDrawsNoSegment) {
    Build(Points({{0, 0, 0}}));
    // A segment left from an earlier drawing has to be removed even when there is no length to
    // draw a new one along.
    mesh->AddChannel("Old").SetMeshName("cube");
    ground->RedrawGround();
    EXPECT_EQ(mesh->ChannelCount(), 1);
    EXPECT_FLOAT_EQ(ground->_totalDistance, 0);
    tw.Frames(1);
    EXPECT_TRUE(mesh->Mesh().positions.empty());
    for (fc::Vec3 p : mesh->Mesh().positions) EXPECT_FALSE(std::isnan(p.x));
}

TEST_F(GroundStrip, TheDrawnStripIsSolidGroundOnTheGroundLayer) {
    Build();
    ground->RedrawGround();
    tw.Frames(2);
    EXPECT_EQ(ground->GetSceneObject().Layer(), fc::Layers::NameToLayer("Ground"));
    EXPECT_GT(ground->GetComponent<fc::MeshCollider>()->TriangleCount(), 0u);

    fc::RaycastHit hit;
    // The ray starts 5 above the track and reaches 5 below it. At x = 1 it is within the 3.5 half
    // width and meets the top at height 0, while the last ray at x = 5 passes outside the strip.
    ASSERT_TRUE(fc::Physics::Raycast(tw.world, {1, 5, 40}, fc::Vec3::Down(), 10, fc::Layers::GetMask({"Ground"}), hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3);
    EXPECT_EQ(hit.collider, ground->GetComponent<fc::MeshCollider>());
    EXPECT_FALSE(
        fc::Physics::Raycast(tw.world, {1, 5, 40}, fc::Vec3::Down(), 10, fc::Layers::GetMask({"Obstacle"}), hit));
    // Beside the strip there is nothing to stand on.
    EXPECT_FALSE(
        fc::Physics::Raycast(tw.world, {5, 5, 40}, fc::Vec3::Down(), 10, fc::Layers::GetMask({"Ground"}), hit));
}

TEST_F(GroundStrip, OnePointTypedFarOutCostsAWrongLookingStripNotTheMemoryAndIsNamed) {
    // -116349 for -1.6349: one step of 116 km in a 100 m track.
    Build(Points({{0, 0, 0}, {0, 0, 60}, {-116349, 0, 66.8f}, {0, 0, 100}}));
    ground->RedrawGround();
    tw.Frames(1);
    // The limit has to hold while something is still drawn, so an empty mesh would not pass as a
    // way of saving memory.
    EXPECT_LE(mesh->Mesh().VertexCount(), fc::ExtrusionResult::kMaxStripVertices);
    EXPECT_GT(mesh->Mesh().VertexCount(), 0u);
    EXPECT_LE(ground->GetComponent<fc::MeshCollider>()->TriangleCount(), fc::MeshCollider::kMaxTriangles);
    // The index counts from zero, so point 2 is the third one. Its nearest neighbour is the point
    // at z = 60, and the 6.8 m along z add nothing visible to a distance of 116349 m.
    EXPECT_EQ(tw.log->Count("Point 2 of the spline lies 116349 m from its nearest neighbour in scenes/L.json: check "
                            "points/2 of the SplineComponent on 'Track'"),
              1)
        << "one warning for the one segment that draws";
}

}  // namespace
}  // namespace tracktest
