// The kitchen things beside the track: on both sides, clear of every part of a winding track,
// and laid out again for the next level's track.
#include "game/scenery/SceneryPlacer.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/MeshData.h"
#include "engine/data/ContentDatabase.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineComponent.h"
#include "game/track/SplineTrackHandler.h"
#include "support/TestWorld.h"

namespace {

using Scenery::SceneryPlacer;

class Dressing : public ::testing::Test {
protected:
    void SetUp() override {
        // The copies are made as the game makes them, through the content's copier.
        content = std::make_unique<fc::ContentDatabase>(tw.world, std::string(FC_SOURCE_DIR) + "/content");
        fc::SceneObject* scenery = tw.world.CreateObject("Scenery");
        placer = scenery->AddComponent<SceneryPlacer>();
        for (const char* name : {"Jar", "Plant"}) {
            fc::SceneObject* model = tw.world.CreateObject(name, &scenery->GetTransform());
            model->AddComponent<fc::MeshRenderer>();
            model->SetActive(false);
        }
    }
    // A track that runs up, turns back and runs down beside itself, `right` metres further right.
    fc::SplineComponent* Track(float right, float far = 120) {
        fc::SceneObject* track = tw.world.CreateObject("Track");
        auto* spline = track->AddComponent<fc::SplineComponent>();
        track->AddComponent<Utilities::SplineTrack::SplineTrackHandler>();
        std::vector<fc::SplinePoint> points(4);
        const fc::Vec3 at[] = {{0, 0, 0}, {0, 0, far}, {right, 0, far}, {right, 0, 0}};
        for (int i = 0; i < 4; ++i) points[i].position = at[i], points[i].kind = fc::SplinePointKind::Corner;
        spline->SetPoints(points);
        return spline;
    }
    float Nearest(const fc::SplineComponent& track, fc::Vec3 p) {
        const fc::Spline& s = track.WorldSpline();
        float nearest = std::numeric_limits<float>::max();
        for (float d = 0; d <= s.Length(); d += 0.5f) {
            fc::Vec3 q = s.PoseAtDistance(d).position;
            nearest = std::min(nearest, fc::Vec2{p.x - q.x, p.z - q.z}.Length());
        }
        return nearest;
    }
    std::vector<fc::SceneObject*> Props() {
        std::vector<fc::SceneObject*> out;
        for (fc::Transform* c : placer->GetTransform().Children())
            if (c->GetSceneObject().ActiveSelf() && !c->GetSceneObject().IsDestroyPending())
                out.push_back(&c->GetSceneObject());
        return out;
    }

    fc::test::TestWorld tw;
    std::unique_ptr<fc::ContentDatabase> content;
    SceneryPlacer* placer = nullptr;
    void TearDown() override { content.reset(); }
};

}  // namespace

TEST_F(Dressing, PropsStandOnBothSidesClearOfEveryPartOfTheTrack) {
    fc::SplineComponent* track = Track(16);
    tw.Frames(2);
    auto props = Props();
    ASSERT_GT(placer->Placed(), 10);
    EXPECT_EQ(static_cast<int>(props.size()), placer->Placed());
    int left = 0, right = 0, between = 0;
    for (fc::SceneObject* p : props) {
        fc::Vec3 at = p->GetTransform().Position();
        // Between the two runs, 16 m apart, a prop would stand within 8 m of one of them.
        EXPECT_GE(Nearest(*track, at), 9 - 0.01f) << p->Name() << " at " << at.x << ", " << at.z;
        EXPECT_FLOAT_EQ(at.y, -3);
        left += at.x < 0;
        right += at.x > 16;
        between += at.x > 0 && at.x < 16 && at.z > 0 && at.z < 120;
    }
    EXPECT_GT(left, 3);
    EXPECT_GT(right, 3);
    EXPECT_EQ(between, 0) << "the runs are 16 m apart: no room for a prop 9 m clear of both";
}

TEST_F(Dressing, TheNextLevelsTrackIsDressedAnewAndTheOldPropsGo) {
    fc::SplineComponent* first = Track(30);
    tw.Frames(2);
    ASSERT_GT(placer->Placed(), 0);
    tw.world.Destroy(&first->GetSceneObject());
    tw.Frames(1);
    fc::SplineComponent* second = Track(80);
    tw.Frames(2);
    ASSERT_GT(placer->Placed(), 0);
    tw.Frames(1);
    for (fc::SceneObject* p : Props()) EXPECT_GE(Nearest(*second, p->GetTransform().Position()), 9 - 0.01f);
    EXPECT_EQ(static_cast<int>(Props().size()), placer->Placed());
}

TEST_F(Dressing, ATrackOfAbsurdLengthIsLeftBareInsteadOfSampledForever) {
    Track(16, 4e9f);  // a damaged file's point four million kilometres out
    tw.Frames(2);
    EXPECT_EQ(placer->Placed(), 0);
    EXPECT_TRUE(Props().empty());
}
