// A click in the viewport picks the nearest object under it: by its drawn mesh or its box
// collider (centre included), never an inactive one.
#include "editor/ScenePicking.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

class Picking : public ::testing::Test {
protected:
    void SetUp() override {
        tw.world.SetEditMode(true);
        scene = tw.world.CreateScene("Course");
    }
    fc::SceneObject* Box(const std::string& name, fc::Vec3 at) {
        fc::SceneObject* o = tw.world.CreateObject(name, nullptr, scene);
        o->GetTransform().SetPosition(at);
        o->AddComponent<fc::MeshRenderer>()->SetMeshName("cube");
        return o;
    }
    fc::SceneObject* Pick(fc::Vec3 from, fc::Vec3 dir) { return fc::editor::PickObject(*scene, from, dir).object; }

    fc::test::TestWorld tw;
    fc::Scene* scene = nullptr;
};

TEST_F(Picking, TheNearestObjectUnderTheRayIsPicked) {
    fc::SceneObject* near = Box("Near", {0, 0, 10});
    Box("Far", {0, 0, 20});
    Box("Aside", {5, 0, 10});
    EXPECT_EQ(Pick({0, 0, 0}, {0, 0, 1}), near);
    EXPECT_EQ(Pick({0, 0, 0}, {0, 0, -1}), nullptr);  // behind the eye
    EXPECT_EQ(Pick({0, 3, 0}, {0, 0, 1}), nullptr);   // above them all
    near->SetActive(false);
    EXPECT_EQ(Pick({0, 0, 0}, {0, 0, 1})->Name(), "Far");
    fc::editor::PickHit hit = fc::editor::PickObject(*scene, {0, 0, 0}, {0, 0, 1});
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3);
}

TEST_F(Picking, ABoxColliderCountsWithItsCentreAndTheObjectsTurn) {
    fc::SceneObject* gate = tw.world.CreateObject("Gate", nullptr, scene);
    auto* box = gate->AddComponent<fc::BoxCollider>();
    box->SetSize({4, 3, 0.4f});
    box->SetCentre({0, 1.5f, 0});
    gate->GetTransform().SetPosition({0, 0, 10});
    EXPECT_EQ(Pick({0, 2.5f, 0}, {0, 0, 1}), gate);  // the panel stands above the object's foot
    EXPECT_EQ(Pick({0, -0.5f, 0}, {0, 0, 1}), nullptr);
    EXPECT_EQ(Pick({1.8f, 1, 0}, {0, 0, 1}), gate);
    gate->GetTransform().SetLocalEulerAngles({0, 90, 0});  // now 0.4 wide across the ray
    EXPECT_EQ(Pick({1.8f, 1, 0}, {0, 0, 1}), nullptr);
}

TEST_F(Picking, TheMoveHandleMeetsTheGroundWhereTheRayDoes) {
    fc::Vec3 p;
    ASSERT_TRUE(fc::editor::RayOnGround({0, 10, 0}, fc::Vec3{0, -1, 1}.Normalized(), 2, p));
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 8, 1e-4);
    EXPECT_FALSE(fc::editor::RayOnGround({0, 10, 0}, {0, 1, 0}, 2, p));  // looking up, away from it
}

}  // namespace
