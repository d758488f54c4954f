/*
 * Runs scene objects with colliders and bodies through world frames and checks what components and
 * queries see of them. The fixture builds the objects, and EntryLog components write their trigger
 * callbacks into its shared list of lines. A test typically changes a transform or component, runs
 * frames of one physics step each, then compares the lines, positions or query hits. Some queries
 * are made with no frame in between, to show that they pick up changes by themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace fc {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Writes "receiver<other" for every trigger entry it is told of.
struct EntryLog : Component {
    FC_COMPONENT(EntryLog)
    std::vector<std::string>* lines = nullptr;
    // The pointer is used without a null check, so it has to be set before a frame can report an
    // entry; the fixture's Log adds the component and sets it together.
    void OnTriggerEntry(Collider& other) override { lines->push_back(Name() + "<" + other.Name()); }
};

// Switches its own object off at the first entry, as a one-time pick-up does.
struct OneTimeTrigger : Component {
    FC_COMPONENT(OneTimeTrigger)
    int joins = 0;
    // Counts before switching off, so a second entry delivered in the same step would show as 2.
    void OnTriggerEntry(Collider&) override {
        ++joins;
        GetSceneObject().SetActive(false);
    }
};

// A new fixture is made for each test, so the world, the scene and the lines start fresh.
class PhysicsScene : public ::testing::Test {
protected:
    SceneObject* Make(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        SceneObject* o = tw.world.CreateObject(name, parent, scene);
        // Set after parenting and taken as a world position: a fruit made at height 1 under a
        // parent at height 1 stays at 1, not 2.
        o->GetTransform().SetPosition(position);
        return o;
    }
    template <class T>
    T* With(SceneObject* o) {
        return o->AddComponent<T>();
    }
    void Log(SceneObject* o) { With<EntryLog>(o)->lines = &lines; }
    // A fruit: kinematic body with a capsule, as the crowd's characters are.
    SceneObject* Fruit(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        SceneObject* o = Make(name, position, parent);
        // The layer lets a query pick out fruits by mask while gates and grounds stay on other
        // layers.
        o->SetLayer(LayerMask::NameToLayer("Ally"));
        With<Rigidbody>(o)->SetIsKinematic(true);
        auto* c = With<CapsuleCollider>(o);
        c->SetRadius(0.25f);
        // The height includes the round caps, so the capsule reaches 0.5 above and below its
        // centre.
        c->SetHeight(1);
        return o;
    }
    // A trigger box centred on the object, reaching 2 to each side, 1 up and down and 0.5 along z.
    // It has no Rigidbody, so entries depend on the other object having one.
    SceneObject* Gate(const std::string& name, Vec3 position) {
        SceneObject* o = Make(name, position);
        auto* b = With<BoxCollider>(o);
        b->SetSize({4, 2, 1});
        b->SetIsTrigger(true);
        return o;
    }
    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }

    // Must stay above the scene, whose initialiser uses this world; members are built in the order
    // they are declared.
    test::TestWorld tw;
    Scene* scene = tw.world.CreateScene("Level");
    std::vector<std::string> lines;
};

TEST_F(PhysicsScene, AnEntryReachesBothObjectsOnceAndAgainOnlyAfterTheyParted) {
    SceneObject* gate = Gate("Gate", {0, 1, 5});
    Log(gate);
    SceneObject* fruit = Fruit("Apple", {0, 1, 0});
    Log(fruit);
    auto run = [&](float from, float to) {
        // From 0 to 10 this gives 100 steps, and the loop visits both ends. The gate covers z 4.5
        // to 5.5 and the capsule adds 0.25 on each side, so they overlap for about 15 frames in a
        // row, yet one pass must give one entry.
        int steps = int(std::fabs(to - from) / 0.1f);
        for (int i = 0; i <= steps; ++i) {
            fruit->GetTransform().SetPosition({0, 1, from + (to - from) * float(i) / float(steps)});
            tw.Frames(1, kStep);
        }
    };
    run(0, 10);
    // The order is part of the check: the trigger's object is told before the one that entered.
    EXPECT_EQ(lines, (std::vector<std::string>{"Gate<Apple", "Apple<Gate"}));
    run(10, 0);
    // The lines are not cleared between passes, so 2 is one entry for each direction.
    EXPECT_EQ(Count("Gate<Apple"), 2);
    EXPECT_EQ(Count("Apple<Gate"), 2);
}

TEST_F(PhysicsScene, ATriggerVolumeBesideASolidColliderOnOneObject) {
    // A gate with a trigger volume and a solid post: the post neither reports nor lets a ball through.
    SceneObject* gate = Gate("Gate", {0, 0, 0});
    auto* post = With<SphereCollider>(gate);
    // The post stands 5 to the side while the trigger box reaches only 2, so each ball meets just
    // one of the two colliders.
    post->SetCentre({5, 0, 0});
    Log(gate);
    SceneObject* ball = Make("Ball", {0, 0, -3});
    // Without this the balls would drop about 7 units in the 1.2 seconds below and leave the
    // height of the gate.
    With<Rigidbody>(ball)->SetUseGravity(false);
    With<SphereCollider>(ball)->SetRadius(0.25f);
    SceneObject* blocked = Make("Blocked", {5, 0, -3});
    With<Rigidbody>(blocked)->SetUseGravity(false);
    With<SphereCollider>(blocked)->SetRadius(0.25f);
    tw.Frames(1, kStep);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    blocked->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    tw.Frames(60, kStep);
    // The post shares the gate's name, so a report from it would appear here as a second Gate<Ball
    // or as Gate<Blocked.
    EXPECT_EQ(lines, std::vector<std::string>{"Gate<Ball"});
    // At speed 5 for 60 steps of 0.02 a free ball covers about 6 units, from z = -3 to near 3.
    EXPECT_GT(ball->GetTransform().Position().z, 2);         // through the volume
    EXPECT_LT(blocked->GetTransform().Position().z, -0.5f);  // stopped by the post
    // Trigger and post on one object never report each other.
    EXPECT_EQ(Count("Gate<Gate"), 0);
}

TEST_F(PhysicsScene, OverlapsAndRaysKeepToTheirLayerMasks) {
    SceneObject* ground = Make("Ground", {0, 0, 0});
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    With<BoxCollider>(ground)->SetSize({10, 1, 10});
    SceneObject* hammer = Make("Hammer", {0, 1, 0});
    hammer->SetLayer(LayerMask::NameToLayer("Obstacle"));
    With<BoxCollider>(hammer);

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->Name());
        // Sorted so that the comparison does not rest on the order in which the query lists its
        // hits.
        std::sort(out.begin(), out.end());
        return out;
    };
    World& w = tw.world;
    // No frame has run yet, so the query has to take in the new colliders itself. The ground's top
    // and the hammer's underside both lie at y = 0.5, the centre of the sphere, so it touches both
    // and the mask alone decides the result.
    EXPECT_EQ(names(Physics::OverlapSphere(w, {0, 0.5f, 0}, 0.4f, LayerMask::GetMask({"Ground"}))),
              std::vector<std::string>{"Ground"});
    EXPECT_EQ(names(Physics::OverlapSphere(w, {0, 0.5f, 0}, 0.4f, LayerMask::GetMask({"Ground", "Obstacle"}))),
              (std::vector<std::string>{"Ground", "Hammer"}));
    EXPECT_TRUE(Physics::OverlapSphere(w, {0, 0.5f, 0}, 0.4f, LayerMask::GetMask({"Ally"})).empty());

    RaycastHit hit;
    // The hammer lies between the ray's start and the ground, but the mask leaves it out, so the
    // ray goes on to the ground's top at 0.5.
    ASSERT_TRUE(Physics::Raycast(w, {0, 5, 0}, Vec3::Down(), 10, LayerMask::GetMask({"Ground"}), hit));
    EXPECT_EQ(hit.GetTransform(), &ground->GetTransform());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(w, {0, 5, 0}, Vec3::Down(), 10, ~0u, hit));
    EXPECT_EQ(hit.collider->Name(), "Hammer");

    // An object moved to another layer is found under its new layer from the next physics step.
    hammer->SetLayer(LayerMask::NameToLayer("Enemy"));
    tw.Frames(1, kStep);
    EXPECT_TRUE(Physics::OverlapSphere(w, {0, 1, 0}, 0.2f, LayerMask::GetMask({"Obstacle"})).empty());
    EXPECT_EQ(Physics::OverlapSphere(w, {0, 1, 0}, 0.2f, LayerMask::GetMask({"Enemy"})).size(), 1u);
}

TEST_F(PhysicsScene, ABodyUnderGravityLandsOnTheGroundStripAndFallsPastItsEdge) {
    MeshData strip;  // 4 wide, 10 long along z, at y = 0
    for (int i = 0; i <= 10; ++i) {
        strip.AddVertex({-2, 0, float(i)}, Vec3::Up(), {});
        strip.AddVertex({2, 0, float(i)}, Vec3::Up(), {});
    }
    for (uint32_t i = 0; i < 10; ++i) {
        // Row i holds vertex 2i at x = -2 and 2i + 1 at x = 2. Two triangles join it to the next
        // row, 0,2,1 and 1,2,3 for the first, both wound so that their edges' cross product points
        // up like the normals.
        strip.AddTriangle(2 * i, 2 * i + 2, 2 * i + 1);
        strip.AddTriangle(2 * i + 1, 2 * i + 2, 2 * i + 3);
    }
    SceneObject* ground = Make("Ground", {});
    With<MeshCollider>(ground)->SetMesh(strip);
    SceneObject* fruit = Make("Apple", {0, 2, 8});
    auto* body = With<Rigidbody>(fruit);
    With<SphereCollider>(fruit)->SetRadius(0.25f);

    // Two seconds; the drop from 2 to the resting height of 0.25, the sphere's radius, takes about
    // 0.6 of them.
    tw.Frames(100, kStep);
    EXPECT_NEAR(fruit->GetTransform().Position().y, 0.25f, 0.05f);
    // The end is 2 units away, about half a second at this speed, which leaves some 1.5 seconds to
    // fall well below -2.
    body->SetVelocity({0, 0, 4});  // rolls off the end at z = 10
    tw.Frames(100, kStep);
    EXPECT_GT(fruit->GetTransform().Position().z, 10);
    EXPECT_LT(fruit->GetTransform().Position().y, -2);
}

TEST_F(PhysicsScene, AGroundLoadedAgainWithTheSameTrianglesReusesItsCollisionTreeAndANewOneIsBuilt) {
    auto strip = [](float y) {
        MeshData m;
        for (int i = 0; i <= 10; ++i) {
            m.AddVertex({-2, y, float(i)}, Vec3::Up(), {});
            m.AddVertex({2, y, float(i)}, Vec3::Up(), {});
        }
        for (uint32_t i = 0; i < 10; ++i) {
            m.AddTriangle(2 * i, 2 * i + 2, 2 * i + 1);
            m.AddTriangle(2 * i + 1, 2 * i + 2, 2 * i + 3);
        }
        return m;
    };
    PhysicsWorld& sim = PhysicsSystem::Of(tw.world).Simulation();
    // Each load: a ground made, stepped, looked at from above, destroyed; what it cost to build.
    auto load = [&](float y, float& hitY) {
        // Read before the ground is made and again after its first step, so the difference covers
        // what this load built and leaves out the clean-up below.
        int64_t before = sim.CreationCount();
        SceneObject* ground = Make("Ground", {});
        With<MeshCollider>(ground)->SetMesh(strip(y));
        tw.Frames(1, kStep);
        int64_t built = sim.CreationCount() - before;
        RaycastHit hit;
        // A miss gives -100, far from the heights tried here, so the height checks fail if the
        // ground cannot be hit.
        hitY = Physics::Raycast(tw.world, {0, 5, 5}, Vec3::Down(), 10, ~0, hit) ? hit.point.y : -100;
        tw.world.Destroy(ground);
        // The destroyed ground goes during this frame, so the next load has to find a kept tree
        // rather than a collider that is still alive.
        tw.Frames(1, kStep);
        return built;
    };
    float y1 = 0, y2 = 0, y3 = 0;
    load(0, y1);  // the first load also sets up the simulation itself
    // The declarators are evaluated from left to right, so the repeat at height 0 runs before the
    // new height 1.
    int64_t again = load(0, y2), moved = load(1, y3);
    EXPECT_EQ(again, moved - 2) << "the same triangles: their tree and its arrays are not built again";
    EXPECT_NEAR(y1, 0, 1e-3f);
    EXPECT_NEAR(y2, 0, 1e-3f);
    EXPECT_NEAR(y3, 1, 1e-3f);

    // A long cycle of levels, each with a ground of its own, comes back to every tree.
    float y = 0;
    // Heights 2 to 3.5, none of them used above, so this round builds 16 new trees. The second
    // loop computes each height with the same expression, which gives identical vertices, and must
    // then cost no more than a repeat load.
    for (int level = 0; level < 16; ++level) load(2 + 0.1f * float(level), y);
    for (int level = 0; level < 16; ++level) {
        EXPECT_EQ(load(2 + 0.1f * float(level), y), again) << "level " << level << " built its tree again";
        EXPECT_NEAR(y, 2 + 0.1f * float(level), 1e-3f);
    }
}

TEST_F(PhysicsScene, KinematicBodiesFollowTheirMovedTransforms) {
    SceneObject* crowd = Make("Crowd", {0, 1, 0});
    SceneObject* fruit = Fruit("Apple", {0, 1, 0}, &crowd->GetTransform());
    Log(fruit);
    Log(Gate("Gate", {3, 1, 20}));
    for (int i = 1; i <= 50; ++i) {
        // Ends at {3, 1, 20}. The fruit's own transform is never set; it reaches the gate in frame
        // 49, where z = 19.6 plus the radius of 0.25 passes the gate's near side at 19.5.
        crowd->GetTransform().SetPosition({0.06f * float(i), 1, 0.4f * float(i)});  // the parent carries it
        tw.Frames(1, kStep);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Gate<Apple", "Apple<Gate"}));
    RaycastHit hit;
    // The gate's top at 2 is above the fruit, so the mask is needed for the ray to get past it.
    ASSERT_TRUE(Physics::Raycast(tw.world, {3, 5, 20}, Vec3::Down(), 10, LayerMask::GetMask({"Ally"}), hit));
    EXPECT_EQ(hit.collider->Name(), "Apple");
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);  // the capsule's top
}

TEST_F(PhysicsScene, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    Log(Gate("Gate", {0, 1, 0}));
    SceneObject* fruit = Fruit("Apple", {0, 1, 0});
    fruit->SetActive(false);
    tw.Frames(3, kStep);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(Physics::OverlapSphere(tw.world, {0, 1, 0}, 0.1f, LayerMask::GetMask({"Ally"})).empty());

    fruit->SetActive(true);
    tw.Frames(1, kStep);
    EXPECT_EQ(Count("Gate<Apple"), 1);
    fruit->GetComponent<CapsuleCollider>()->SetEnabled(false);
    // This step sees the pair apart, which makes the overlap after switching on again a new entry.
    tw.Frames(1, kStep);
    fruit->GetComponent<CapsuleCollider>()->SetEnabled(true);
    tw.Frames(1, kStep);
    EXPECT_EQ(Count("Gate<Apple"), 2);  // entering again after taking no part

    tw.world.Destroy(fruit);
    tw.Frames(1, kStep);
    EXPECT_TRUE(Physics::OverlapSphere(tw.world, {0, 1, 0}, 0.1f, LayerMask::GetMask({"Ally"})).empty());
    tw.Frames(2, kStep);
    // Destroying the fruit inside the gate must not add an entry, so the total stays at 2.
    EXPECT_EQ(Count("Gate<Apple"), 2);
}

TEST_F(PhysicsScene, AReactionThatSwitchesItsTriggerOffStopsTheStepsLaterEntries) {
    SceneObject* pickup = Make("Pickup", {0, 1, 0});
    // The fruits stand 0.1 to either side with a radius of 0.25, so both overlap the pickup from
    // the first step. Whichever is reported first switches the pickup off, and the other entry of
    // that step must then be dropped.
    auto* sphere = With<SphereCollider>(pickup);
    sphere->SetIsTrigger(true);
    auto* once = With<OneTimeTrigger>(pickup);
    Fruit("Apple", {0.1f, 1, 0});
    Fruit("Orange", {-0.1f, 1, 0});  // both touch it in the same step
    tw.Frames(3, kStep);
    EXPECT_EQ(once->joins, 1);
}

TEST_F(PhysicsScene, SwitchingToPhysicsMakesAFruitFallThroughEverythingAsATrigger) {
    SceneObject* ground = Make("Ground", {0, 0, 0});
    With<BoxCollider>(ground)->SetSize({10, 1, 10});
    Log(ground);
    SceneObject* fruit = Fruit("Apple", {0, 1, 0});
    auto* body = fruit->GetComponent<Rigidbody>();
    tw.Frames(5, kStep);
    EXPECT_NEAR(fruit->GetTransform().Position().y, 1, 1e-5f);  // kinematic: held in place

    // The switch comes before the impulse, because a kinematic body is held by its transform
    // rather than moved by forces.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    // This is what lets the fruit through the solid ground; the ground's log is still told,
    // although the fruit is the trigger.
    fruit->GetComponent<CapsuleCollider>()->SetIsTrigger(true);
    body->AddForce({0, -20, 0}, ForceMode::Impulse);
    tw.Frames(50, kStep);
    // Gravity alone would bring it from 1 to about -3.9 in this second, so passing -5 also shows
    // that the impulse worked.
    EXPECT_LT(fruit->GetTransform().Position().y, -5);  // through the ground
    EXPECT_EQ(Count("Ground<Apple"), 1);                // which saw it pass
}

TEST_F(PhysicsScene, InEditModeQueriesSeeObjectsWhereTheToolsPutThem) {
    tw.world.SetEditMode(true);
    SceneObject* ground = Make("Ground", {0, 0, 0});
    With<BoxCollider>(ground);
    ground->GetTransform().SetPosition({0, 3, 0});  // no physics step runs in edit mode
    RaycastHit hit;
    // The box was moved after its collider was added, so the query must fetch the new position
    // itself. The ray is long enough to meet the old place too, where it would report 0.5 instead
    // of 3.5.
    ASSERT_TRUE(Physics::Raycast(tw.world, {0, 10, 0}, Vec3::Down(), 20, ~0u, hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST_F(PhysicsScene, AColliderWhoseBodyIsRemovedStaysAsAStillCollider) {
    SceneObject* ball = Make("Ball", {0, 5, 0});
    auto* body = With<Rigidbody>(ball);
    With<SphereCollider>(ball);
    tw.Frames(10, kStep);
    EXPECT_LT(ball->GetTransform().Position().y, 5);  // falling
    // Destroys the component and not the object, so the ball keeps its transform and its collider.
    tw.world.Destroy(body);
    tw.Frames(1, kStep);  // the body goes at the end of this frame
    // Read after the frame that removes the body, since the ball may still move during it; from
    // here on the height must not change.
    float y = ball->GetTransform().Position().y;
    tw.Frames(10, kStep);
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, y);
    EXPECT_EQ(Physics::OverlapSphere(tw.world, {0, y, 0}, 0.1f).size(), 1u);
    tw.world.Destroy(ball);  // the collider goes after its body, without reaching for it
    tw.Frames(1, kStep);
    EXPECT_TRUE(Physics::OverlapSphere(tw.world, {0, y, 0}, 0.1f).empty());
}

}  // namespace
}  // namespace fc
