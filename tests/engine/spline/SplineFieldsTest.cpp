/*
 * Checks that spline components keep their data when saved to JSON and loaded again. WriteFields
 * and ReadFields run the same Fields method of a component, once with a writer and once with a
 * reader. The round-trip tests fill a component on object a, write it, read the JSON into a second
 * one on object b and compare the two. The last test feeds in a bad value and looks at the error
 * text.
 */
#include <gtest/gtest.h>

#include "engine/data/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplineMesh.h"
#include "support/TestWorld.h"
#include "tests/engine/spline/TrackPoints.h"

namespace fc {
namespace {

// Writes a component's saved fields to JSON and reads them into another one, as a scene file does.
Json WriteFields(Component& c) {
    Json out = Json::object();
    RefCodec refs;
    JsonFieldWriter w(out, refs);
    c.Fields(w);
    return out;
}

// Returns the messages gathered during the read, so an empty vector means that nothing was
// reported. The messages are fetched after FinishObject so that they include whatever it adds.
std::vector<std::string> ReadFields(Component& c, const Json& in) {
    DataErrors errors("test.json");
    RefCodec refs;
    JsonFieldReader r(in, "", errors, refs);
    c.Fields(r);
    r.FinishObject();
    return errors.Messages();
}

class SplineFields : public ::testing::Test {
protected:
    test::TestWorld t;
    // Both objects are created through t, so t must stay declared above them: members are
    // initialized in declaration order.
    SceneObject* a = t.world.CreateObject("A");
    SceneObject* b = t.world.CreateObject("B");
};

TEST_F(SplineFields, PointsSurviveTheDataFile) {
    auto* from = a->AddComponent<SplineComponent>();
    std::vector<SplinePoint> points = test::TrackPoints().Straight(100).Turn({1, 0, 0}).points;
    // Index 1 is the end of the straight run. Its fields are moved off the values the generator
    // gave them, so a field that got lost would show up in the comparison.
    points[1].kind = SplinePointKind::Broken;
    points[1].color = Color::Cyan();
    points[1].size = 2;
    points[1].outHandle = {1, 2, 3};
    from->SetPoints(points);
    Json j = WriteFields(*from);
    EXPECT_EQ(j["points"][1]["kind"], "Broken");

    auto* to = b->AddComponent<SplineComponent>();
    // The target already holds one point, so the read has to replace its contents with the 12
    // saved points, not add to them.
    to->SetPoints(test::TrackPoints().points);
    EXPECT_TRUE(ReadFields(*to, j).empty());
    EXPECT_EQ(to->GetPoints(PointSpace::Local), points);
    EXPECT_NEAR(to->Length(), from->Length(), 1e-4);  // the loaded points rebuild the curve
}

TEST_F(SplineFields, ChannelsSurviveTheDataFile) {
    auto* from = a->AddComponent<SplineMesh>();
    SplineMeshChannel& c = from->AddChannel("Strip");
    c.SetMeshName("cube");
    c.SetMinScale({7, 2, 0});
    c.SetMinOffset({0, -1});
    c.SetClipRange(0.25f, 0.75f);
    c.SetAutoCount(true);
    from->AddChannel("Second").SetCount(4);
    Json j = WriteFields(*from);

    auto* to = b->AddComponent<SplineMesh>();
    EXPECT_TRUE(ReadFields(*to, j).empty());
    ASSERT_EQ(to->ChannelCount(), 2);
    const SplineMeshChannel* r = to->GetChannel(0);
    EXPECT_EQ(r->Name(), "Strip");
    EXPECT_EQ(r->MeshName(), "cube");
    EXPECT_EQ(r->MinScale(), Vec3(7, 2, 0));
    EXPECT_EQ(r->MinOffset(), Vec2(0, -1));
    // 0.25 and 0.75 have exact binary forms, so exact comparison is fair after a trip through
    // text.
    EXPECT_EQ(r->ClipFrom(), 0.25f);
    EXPECT_EQ(r->ClipTo(), 0.75f);
    EXPECT_TRUE(r->AutoCount());
    EXPECT_EQ(to->GetChannel(1)->Count(), 4);
}

TEST_F(SplineFields, UnknownPointKindIsAPlacedError) {
    auto* s = a->AddComponent<SplineComponent>();
    Json j = Json::parse(R"({"points": [{"kind": "Wobbly", "position": [0, 0, 0]}]})");
    std::vector<std::string> errors = ReadFields(*s, j);
    // Stops here if nothing was reported, since errors[0] would then not exist.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("/points/0/kind"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace fc
