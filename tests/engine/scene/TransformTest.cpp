/*
 * Checks the geometry and the tree of transforms: poses kept or recomputed on a change of parent,
 * Euler angles in degrees, the order of children and the refusal of cycles. Poses are compared
 * with a tolerance because they pass through rotations and scales.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

using namespace fc;

TEST(Transform, ReparentingKeepsTheWorldPoseWhenAsked) {
    test::TestWorld t;
    SceneObject* parent = t.world.CreateObject("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* o = t.world.CreateObject("o");
    o->GetTransform().SetPosition({1, 2, 3});
    o->GetTransform().SetRotation(Quat::Euler(0, 45, 0));

    // Keeping the world pose means a new local one. The offset (-9, 2, 3) turned back by yaw 90 is
    // (-3, 2, -9), and halved for scale 2 it is (-1.5, 1, -4.5).
    o->GetTransform().SetParent(&parent->GetTransform(), true);
    EXPECT_TRUE(NearlyEqual(o->GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(NearlyEqual(o->GetTransform().Rotation(), Quat::Euler(0, 45, 0)));
    EXPECT_TRUE(NearlyEqual(o->GetTransform().LossyScale(), {1, 1, 1}));

    o->GetTransform().SetParent(nullptr, true);
    o->GetTransform().SetLocalPosition({1, 0, 0});
    o->GetTransform().SetParent(&parent->GetTransform(), false);
    // Local pose kept, so the world pose follows the parent: yaw 90 turns x into -z, scale 2.
    EXPECT_TRUE(NearlyEqual(o->GetTransform().Position(), {10, 0, -2}));
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    for (Vec3 e : {Vec3{0, 90, 0}, Vec3{30, 45, 60}, Vec3{0, 270, 10}, Vec3{350, 10, 0}}) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        // Rotations are compared, not raw angles, since different triples can describe one
        // rotation. Yaw is also checked as a number, so 270 must not come back as -90.
        EXPECT_TRUE(NearlyEqual(Quat::Euler(back), Quat::Euler(e))) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(back.y, e.y, 1e-2f);
    }
    // Yaw 90 turns forward (z) to right (x).
    EXPECT_TRUE(NearlyEqual(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right()));
}

TEST(Transform, SiblingIndexOrdersChildren) {
    test::TestWorld t;
    SceneObject* p = t.world.CreateObject("p");
    SceneObject* a = t.world.CreateObject("a", &p->GetTransform());
    SceneObject* b = t.world.CreateObject("b", &p->GetTransform());
    // Moving b from 1 to 0 pushes a from 0 to 1.
    b->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(p->GetTransform().GetChild(0), &b->GetTransform());
    EXPECT_EQ(a->GetTransform().SiblingIndex(), 1);
    EXPECT_EQ(p->GetTransform().Find("a"), &a->GetTransform());
}

TEST(Transform, ACycleIsRefused) {
    test::TestWorld t;
    SceneObject* p = t.world.CreateObject("p");
    SceneObject* c = t.world.CreateObject("c", &p->GetTransform());
    // c already hangs under p, so this would close a loop; p keeps having no parent.
    p->GetTransform().SetParent(&c->GetTransform());
    EXPECT_EQ(p->GetTransform().Parent(), nullptr);
}
