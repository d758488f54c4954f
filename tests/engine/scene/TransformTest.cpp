#include <gtest/gtest.h>

#include <functional>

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

// The world pose is kept between reads: every change on the way to the root must show in the
// next read, whichever was read before it.
TEST(Transform, WorldPoseReadAgainFollowsEveryChangeOnTheWayToTheRoot) {
    test::TestWorld t;
    SceneObject* top = t.world.CreateObject("top");
    SceneObject* mid = t.world.CreateObject("mid", &top->GetTransform());
    SceneObject* leaf = t.world.CreateObject("leaf", &mid->GetTransform());
    SceneObject* other = t.world.CreateObject("other");
    other->GetTransform().SetLocalPosition({0, 5, 0});
    mid->GetTransform().SetLocalPosition({1, 0, 0});
    leaf->GetTransform().SetLocalPosition({0, 0, 2});
    Transform& l = leaf->GetTransform();
    // The same sums made from the local poses, with nothing kept.
    std::function<Mat4(const Transform&)> world = [&](const Transform& t) {
        Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
        return t.Parent() ? world(*t.Parent()) * local : local;
    };
    auto expected = [&] { return world(l); };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"top moved",
         [&] {
             top->GetTransform().SetLocalPosition({3, 0, 0});
         }},
        {"mid turned", [&] { mid->GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0)); }},
        {"top scaled",
         [&] {
             top->GetTransform().SetLocalScale({2, 1, 3});
         }},
        {"leaf moved in world space",
         [&] {
             l.SetPosition({4, 4, 4});
         }},
        {"mid hung under another", [&] { mid->GetTransform().SetParent(&other->GetTransform(), false); }},
        {"the other moved",
         [&] {
             other->GetTransform().SetLocalPosition({0, -1, 0});
         }},
        {"leaf taken to the root", [&] { l.SetParent(nullptr, false); }},
    };
    for (const Change& c : changes) {
        (void)l.LocalToWorld(), (void)l.Position(), (void)l.Rotation();
        c.apply();
        const Mat4 m = l.LocalToWorld(), e = expected();
        for (int i = 0; i < 16; ++i) ASSERT_EQ(m.m[i], e.m[i]) << c.what << ", element " << i;
        EXPECT_TRUE(NearlyEqual(l.Position(), {e.m[12], e.m[13], e.m[14]})) << c.what;
    }
}
