#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace fc {
namespace {

constexpr float kStep = 0.02f;

// Fields not set here, such as owner, mass and useGravity, keep the defaults of ColliderDesc; a
// test that needs others changes the returned copy before creating the collider.
ColliderDesc Box(Vec3 size, bool trigger = false, BodyKind body = BodyKind::Static, int layer = 0) {
    ColliderDesc d;
    d.shape.kind = ShapeKind::Box;
    d.shape.size = size;
    d.isTrigger = trigger;
    d.body = body;
    d.layer = layer;
    return d;
}

ColliderDesc Sphere(float radius, bool trigger = false, BodyKind body = BodyKind::Static, int layer = 0) {
    ColliderDesc d;
    d.shape.kind = ShapeKind::Sphere;
    d.shape.radius = radius;
    d.isTrigger = trigger;
    d.body = body;
    d.layer = layer;
    return d;
}

// A flat strip along z, `width` wide, from z = 0 to `length`, at y = 0, one quad per metre.
struct Strip {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
    Strip(float length, float width) {
        // One more row than quads: a length of 10 gives 11 rows, 22 positions and 10 quads. A
        // fraction of the length is dropped, so 10.5 would also end at z = 10.
        for (int i = 0; i <= int(length); ++i) {
            positions.push_back({-width / 2, 0, float(i)});
            positions.push_back({width / 2, 0, float(i)});
        }
        for (uint32_t i = 0; i + 1 < uint32_t(length) + 1; ++i) {
            uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            // The first quad becomes 0,2,1 and 1,2,3. Both triangles are wound so that the cross
            // product of their edges points up.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    ColliderDesc Desc(int layer = 0) const {
        ColliderDesc d;
        d.shape.kind = ShapeKind::Mesh;
        // The description points into this Strip and copies nothing, so the Strip must stay alive
        // and in place while the description is used.
        d.shape.positions = &positions;
        d.shape.indices = &indices;
        d.layer = layer;
        return d;
    }
};

// Counts the pair in either role, so two triggers reported once from each side would give 2. It
// looks at the latest step alone.
int EntriesWith(const PhysicsWorld& w, ColliderHandle a, ColliderHandle b) {
    int n = 0;
    for (const TriggerEntry& e : w.Entries())
        if ((e.trigger == a && e.other == b) || (e.trigger == b && e.other == a)) ++n;
    return n;
}

TEST(PhysicsWorldTriggers, AnEntryIsReportedOnceAndAgainOnlyAfterThePairSeparated) {
    PhysicsWorld w;
    ColliderHandle gate = w.Create(Box({2, 2, 2}, true), {0, 0, 0}, {});
    ColliderHandle fruit = w.Create(Sphere(0.25f, false, BodyKind::Kinematic), {0, 0, -3}, {});
    std::vector<int> entriesPerStep;
    auto run = [&](float fromZ, float toZ) {
        // One loop serves both directions: the sign of the step and the end test both follow from
        // which end is larger. Rounding may drop the last position, which does no harm because 3
        // is well outside the reach of 1 + 0.25.
        for (float z = fromZ; fromZ < toZ ? z <= toZ : z >= toZ; z += (fromZ < toZ ? 0.1f : -0.1f)) {
            w.SetPose(fruit, {0, 0, z}, {});
            w.Step(kStep);
            entriesPerStep.push_back(EntriesWith(w, gate, fruit));
        }
    };
    run(-3, 3);  // through the gate: inside for about twenty steps
    int total = 0;
    for (int n : entriesPerStep) total += n;
    EXPECT_EQ(total, 1);
    run(3, -3);  // back through it after leaving
    // The list still holds the first pass, so the sum of 2 is one entry for each pass.
    total = 0;
    for (int n : entriesPerStep) total += n;
    EXPECT_EQ(total, 2);
}

TEST(PhysicsWorldTriggers, StayingInsideAfterBeingReenabledCountsAsANewEntry) {
    PhysicsWorld w;
    ColliderHandle gate = w.Create(Box({2, 2, 2}, true), {}, {});
    ColliderHandle fruit = w.Create(Sphere(0.25f, false, BodyKind::Kinematic), {}, {});
    w.Step(kStep);
    // The two overlap from the moment they are made, and that counts as an entry too.
    EXPECT_EQ(EntriesWith(w, gate, fruit), 1);
    w.SetEnabled(fruit, false);
    // A step has to run while the fruit is off, so that the world sees the pair apart.
    w.Step(kStep);
    w.SetEnabled(fruit, true);
    w.Step(kStep);
    EXPECT_EQ(EntriesWith(w, gate, fruit), 1);
    w.Step(kStep);
    // The fruit is still inside, but the entry belonged to the step before.
    EXPECT_EQ(EntriesWith(w, gate, fruit), 0);
}

// One row of the table below: how the trigger and the other collider are set up, and how many
// entries a single step must report for them.
struct PairCase {
    const char* name;
    BodyKind triggerBody;
    BodyKind otherBody;
    bool otherIsTrigger;
    bool sameOwner;
    bool ignoredLayers;
    int expected;
};

TEST(PhysicsWorldTriggers, WhichOverlappingPairsAreEntries) {
    // The rows that expect 1 have at least one side that is not static, different parts and layers
    // that meet. Each row that expects 0 breaks just one of these conditions. A second trigger
    // does not double the report.
    const PairCase cases[] = {
        {"static trigger, kinematic body", BodyKind::Static, BodyKind::Kinematic, false, false, false, 1},
        {"kinematic trigger, static collider", BodyKind::Kinematic, BodyKind::Static, false, false, false, 1},
        {"static trigger, dynamic body", BodyKind::Static, BodyKind::Dynamic, false, false, false, 1},
        {"two triggers, one kinematic", BodyKind::Static, BodyKind::Kinematic, true, false, false, 1},
        {"static trigger, static collider", BodyKind::Static, BodyKind::Static, false, false, false, 0},
        {"parts of one body", BodyKind::Kinematic, BodyKind::Kinematic, false, true, false, 0},
        {"layers that never meet", BodyKind::Static, BodyKind::Kinematic, false, false, true, 0},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsLayers layers;
        layers.SetMeet(1, 2, !c.ignoredLayers);
        // The world is given the address of the layer table, so the table is declared first and
        // outlives it.
        PhysicsWorld w(&layers);
        ColliderDesc t = Box({2, 2, 2}, true, c.triggerBody, 1);
        ColliderDesc o = Sphere(0.5f, c.otherIsTrigger, c.otherBody, 2);
        o.useGravity = false;
        // Otherwise both keep the default owner and are still expected to report, so the default
        // must not count as a shared one.
        if (c.sameOwner) t.owner = o.owner = 7;
        ColliderHandle th = w.Create(t, {}, {});
        // The sphere lies wholly inside the box, from y = 0 to 1 where the box reaches 1, so the
        // overlap itself is never in doubt.
        ColliderHandle oh = w.Create(o, {0, 0.5f, 0}, {});
        w.Step(kStep);
        EXPECT_EQ(EntriesWith(w, th, oh), c.expected);
    }
}

TEST(PhysicsWorldTriggers, ATriggerBesideASolidColliderOnOneObjectReportsOnlyItsOwnEntries) {
    PhysicsWorld w;
    // One gate object: a wide trigger volume and a small solid post, parts of the same owner.
    ColliderDesc volume = Box({4, 2, 1}, true);
    ColliderDesc post = Box({0.5f, 2, 0.5f});
    volume.owner = post.owner = 1;
    // The post covers x from 2.75 to 3.25 and the volume ends at 2, so a ball at x = 0 meets just
    // the volume and one at x = 3 just the post.
    post.shape.centre = {3, 0, 0};
    ColliderHandle v = w.Create(volume, {}, {});
    ColliderHandle p = w.Create(post, {}, {});
    ColliderDesc ball = Sphere(0.25f, false, BodyKind::Dynamic);
    ball.useGravity = false;
    ColliderHandle b = w.Create(ball, {0, 0, -2}, {});
    w.SetVelocity(b, {0, 0, 5});
    int entries = 0;
    // 30 steps at speed 5 cover about 3 units, which takes a free ball from z = -2 to near 1.
    for (int i = 0; i < 30; ++i) {
        w.Step(kStep);
        entries += EntriesWith(w, v, b);
        EXPECT_EQ(EntriesWith(w, p, b), 0);
    }
    EXPECT_EQ(entries, 1);
    // The trigger let the ball through; the solid post stops a second ball.
    Vec3 pos;
    Quat rot;
    w.GetPose(b, pos, rot);
    EXPECT_GT(pos.z, 0.5f);
    ColliderHandle stopped = w.Create(ball, {3, 0, -2}, {});
    w.SetVelocity(stopped, {0, 0, 5});
    for (int i = 0; i < 30; ++i) w.Step(kStep);
    w.GetPose(stopped, pos, rot);
    // The post's near side is at z = -0.25, so a ball of radius 0.25 is held near -0.5; a free one
    // would have passed 0.
    EXPECT_LT(pos.z, 0);
}

TEST(PhysicsWorldQueries, OverlapsAndRaysSeeOnlyTheLayersOfTheirMask) {
    PhysicsWorld w;
    const PhysicsLayers& layers = w.Layers();
    int ground = layers.NameToLayer("Ground"), obstacle = layers.NameToLayer("Obstacle");
    Strip strip(10, 4);
    ColliderHandle g = w.Create(strip.Desc(ground), {}, {});
    ColliderHandle o = w.Create(Box({1, 1, 1}, false, BodyKind::Static, obstacle), {0, 0.5f, 5}, {});
    ColliderHandle t = w.Create(Box({1, 1, 1}, true, BodyKind::Static, obstacle), {0, 0.5f, 2}, {});
    std::vector<ColliderHandle> found;

    // This probe touches both the strip at y = 0 and the solid box around it, so the mask alone
    // decides which one is found.
    EXPECT_EQ(w.OverlapSphere({0, 0.2f, 5}, 0.3f, layers.GetMask({"Ground"}), found), 1);
    EXPECT_EQ(found, std::vector<ColliderHandle>{g});
    // Cleared between queries so that each comparison sees the hits of one query.
    found.clear();
    EXPECT_EQ(w.OverlapSphere({0, 0.2f, 5}, 0.3f, layers.GetMask({"Obstacle"}), found), 1);
    EXPECT_EQ(found, std::vector<ColliderHandle>{o});
    found.clear();
    EXPECT_EQ(w.OverlapSphere({0, 0.2f, 5}, 0.3f, layers.GetMask({"Ally", "Enemy"}), found), 0);
    // The same probe is made twice: ignoring triggers finds nothing, while the default setting
    // also finds the trigger box.
    EXPECT_EQ(w.OverlapSphere({0, 0.5f, 2}, 0.3f, layers.GetMask({"Obstacle"}), found, QueryTriggers::Ignore), 0);
    EXPECT_EQ(w.OverlapSphere({0, 0.5f, 2}, 0.3f, layers.GetMask({"Obstacle"}), found), 1);
    EXPECT_EQ(found.back(), t);

    // A probe whose sphere just reaches the ground counts as touching it; a hair above does not.
    EXPECT_EQ(w.OverlapSphere({0, 0.5f, 8}, 0.5f, layers.GetMask({"Ground"}), found), 1);
    EXPECT_EQ(w.OverlapSphere({0, 0.51f, 8}, 0.5f, layers.GetMask({"Ground"}), found), 0);

    RayHit hit;
    ASSERT_TRUE(w.Raycast({0, 5, 5}, Vec3::Down(), 10, layers.GetMask({"Ground"}), hit));
    EXPECT_EQ(hit.collider, g);
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    // With both layers in the mask the nearest hit wins: the box top at 1 comes before the strip
    // at 0.
    ASSERT_TRUE(w.Raycast({0, 5, 5}, Vec3::Down(), 10, layers.GetMask({"Ground", "Obstacle"}), hit));
    EXPECT_EQ(hit.collider, o);
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    // The ray ends at y = 0.5, short of the strip, and the mask leaves out the box that it does
    // pass through.
    EXPECT_FALSE(w.Raycast({0, 5, 5}, Vec3::Down(), 4.5f, layers.GetMask({"Ground"}), hit));
    EXPECT_FALSE(w.Raycast({0, 5, 20}, Vec3::Down(), 10, ~0u, hit));  // past the strip's end
}

// A bumpy ground of `n` by `n` one-metre cells, its heights a fixed pattern of hills and folds.
struct Bumps {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
    explicit Bumps(int n) {
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x)
                positions.push_back({float(x), 0.6f * std::sin(0.9f * float(x)) * std::cos(1.3f * float(z)), float(z)});
        auto at = [n](int x, int z) { return uint32_t(z * (n + 1) + x); };
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                indices.insert(indices.end(),
                               {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
};

// Probes over a mesh that is alone on its layer are answered without the broadphase; they must
// answer exactly as the full query does once something that moves shares the layer.
TEST(PhysicsWorldQueries, AGroundLayerOfRestingMeshesAnswersAsTheFullQuery) {
    PhysicsWorld w;
    const int ground = w.Layers().NameToLayer("Ground");
    const uint32_t mask = 1u << ground;
    Bumps bumps(12);
    ColliderDesc d;
    d.shape.kind = ShapeKind::Mesh;
    d.shape.positions = &bumps.positions;
    d.shape.indices = &bumps.indices;
    d.layer = ground;
    const Quat tilt = Quat::Euler({8, 30, -5});
    ColliderHandle g = w.Create(d, {-4, 1, 2}, tilt, {1.5f, 0.8f, 1.2f});
    w.Create(d, {-20, -2, 0}, {}, {-1, 1, 1});  // mirrored, beside the first

    struct Probe {
        Vec3 centre;
        float radius;
    };
    std::vector<Probe> probes;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    const float radii[] = {0, 0.05f, 0.25f, 0.8f};
    // Around the first mesh's vertices (as placed in the world) and the second's, near and far.
    for (int i = 0; i < 4000; ++i) {
        const Vec3 v = bumps.positions[size_t(next() * float(bumps.positions.size() - 1))];
        const Vec3 placed =
            i % 2 ? Vec3{-4, 1, 2} + tilt * Vec3{1.5f * v.x, 0.8f * v.y, 1.2f * v.z} : Vec3{-20 - v.x, -2 + v.y, v.z};
        const float r = radii[i % 4];
        probes.push_back({placed + Vec3{next() - 0.5f, (2 * next() - 1) * (r + 0.3f), next() - 0.5f}, r});
    }
    // With a hint carried from probe to probe, as a fruit's probe carries it from frame to frame.
    auto answers = [&](bool hinted) {
        std::vector<std::vector<ColliderHandle>> all;
        OverlapHint hint;
        for (const Probe& p : probes) {
            std::vector<ColliderHandle> found;
            w.OverlapSphere(p.centre, p.radius, mask, found, QueryTriggers::Collide, hinted ? &hint : nullptr);
            all.push_back(found);
        }
        return all;
    };
    const auto alone = answers(false);
    EXPECT_EQ(answers(true), alone);
    // A moving body far away on the same layer: every probe now walks the broadphase.
    ColliderHandle far = w.Create(Sphere(0.5f, false, BodyKind::Kinematic, ground), {0, 500, 0}, {});
    const auto full = answers(false);
    int touching = 0;
    for (size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(alone[i], full[i]) << "probe " << i;
        touching += alone[i].empty() ? 0 : 1;
    }
    EXPECT_GT(touching, 400);
    EXPECT_LT(touching, 3600);

    // The lists follow a collider taken out, moved to another layer or made to move.
    w.Destroy(far);
    std::vector<ColliderHandle> found;
    auto hitsFirst = [&] {
        for (size_t i = 0; i < probes.size(); ++i) {
            found.clear();
            w.OverlapSphere(probes[i].centre, probes[i].radius, mask, found);
            for (ColliderHandle h : found)
                if (h == g) return true;
        }
        return false;
    };
    EXPECT_TRUE(hitsFirst());
    w.SetLayer(g, 0);
    EXPECT_FALSE(hitsFirst());
    w.SetLayer(g, ground);
    w.SetEnabled(g, false);
    EXPECT_FALSE(hitsFirst());
    w.SetEnabled(g, true);
    w.SetBodyKind(g, BodyKind::Kinematic);
    EXPECT_TRUE(hitsFirst());
}

TEST(PhysicsWorldShapes, SizesCentresAndScaleShapeWhatRaysMeet) {
    struct Case {
        const char* name;
        ColliderDesc desc;
        Vec3 scale;
        float topY;
    };
    ColliderDesc capsule;
    capsule.shape.kind = ShapeKind::Capsule;
    capsule.shape.radius = 0.25f;
    capsule.shape.height = 2;  // caps included: the top is at 1
    ColliderDesc offsetBox = Box({1, 1, 1});
    offsetBox.shape.centre = {0, 2, 0};
    // The last number is the height of the top. The raised box under scale 2 gives 2 * 2 + 0.5 * 2
    // = 5, where an unscaled centre would give 3. The sphere gives 0.5 * 3 = 1.5, because it stays
    // round and takes the largest of the three scales.
    const Case cases[] = {
        {"capsule height includes its caps", capsule, Vec3::One(), 1.0f},
        {"capsule under scale", capsule, {1, 2, 1}, 2.0f},
        {"box with a raised centre", offsetBox, Vec3::One(), 2.5f},
        {"box centre scaled with the object", offsetBox, {1, 2, 1}, 5.0f},
        {"sphere takes the largest scale", Sphere(0.5f), {1, 3, 2}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        w.Create(c.desc, {}, {}, c.scale);
        RayHit hit;
        // Starts above the highest top, 5, and runs through the middle of each shape, so the first
        // hit is its top.
        ASSERT_TRUE(w.Raycast({0, 10, 0}, Vec3::Down(), 20, ~0u, hit));
        EXPECT_NEAR(hit.point.y, c.topY, 1e-3f);
    }
}

TEST(PhysicsWorldBodies, ABodyLandsOnTheGroundStripAndFallsPastItsEdge) {
    PhysicsWorld w;
    Strip strip(10, 4);
    w.Create(strip.Desc(), {}, {});
    ColliderDesc ball = Sphere(0.25f, false, BodyKind::Dynamic);
    ColliderHandle lander = w.Create(ball, {0, 2, 5}, {});
    ColliderHandle slider = w.Create(ball, {0, 2, 8}, {});
    // The strip reaches 2 to each side, so this ball at x = 3 misses it and falls freely.
    ColliderHandle outside = w.Create(ball, {3, 2, 5}, {});
    for (int i = 0; i < 100; ++i) w.Step(kStep);  // two seconds
    Vec3 p;
    Quat r;
    w.GetPose(lander, p, r);
    EXPECT_NEAR(p.y, 0.25f, 0.05f);
    w.GetPose(outside, p, r);
    EXPECT_LT(p.y, -5);

    // The end is 2 units away, about half a second at this speed, which leaves some 1.5 seconds to
    // fall.
    w.SetVelocity(slider, {0, 0, 4});  // rolls off the far end at z = 10
    for (int i = 0; i < 100; ++i) w.Step(kStep);
    w.GetPose(slider, p, r);
    EXPECT_GT(p.z, 10);
    EXPECT_LT(p.y, -2);
    // Checked again after four seconds in all, to show that a resting ball neither sinks in nor
    // drifts off.
    w.GetPose(lander, p, r);
    EXPECT_NEAR(p.y, 0.25f, 0.05f);
}

TEST(PhysicsWorldBodies, GravityImpulsesAndTheKinematicSwitch) {
    PhysicsWorld w;
    ColliderDesc d = Sphere(0.5f, false, BodyKind::Kinematic);
    d.mass = 2;
    ColliderHandle b = w.Create(d, {0, 10, 0}, {});
    for (int i = 0; i < 10; ++i) w.Step(kStep);
    Vec3 p;
    Quat r;
    w.GetPose(b, p, r);
    EXPECT_EQ(p, Vec3(0, 10, 0));  // kinematic: stays where it is put

    w.SetBodyKind(b, BodyKind::Dynamic);
    // Gravity is off for this step so that the velocity shows the impulse alone.
    w.SetUseGravity(b, false);
    w.AddForce(b, {0, 0, 4}, ForceMode::Impulse);  // 4 / mass 2 = 2 m/s
    w.Step(kStep);
    EXPECT_NEAR(w.Velocity(b).z, 2, 1e-3f);
    EXPECT_NEAR(w.Velocity(b).y, 0, 1e-3f);

    w.SetUseGravity(b, true);
    // 50 steps of 0.02 make one second, so a body with no vertical speed at the start reaches
    // about -9.81.
    for (int i = 0; i < 50; ++i) w.Step(kStep);
    EXPECT_NEAR(w.Velocity(b).y, -9.81f, 0.05f);
}

TEST(PhysicsWorldBodies, AKinematicBodyFollowsItsPosesAndPushesADynamicOne) {
    PhysicsWorld w;
    ColliderHandle pusher = w.Create(Box({1, 1, 1}, false, BodyKind::Kinematic), {-2, 0, 0}, {});
    ColliderDesc ball = Sphere(0.25f, false, BodyKind::Dynamic);
    ball.useGravity = false;
    ColliderHandle pushed = w.Create(ball, {0, 0, 0}, {});
    for (int i = 1; i <= 50; ++i) {
        // 50 moves of 0.05 take the box from -2 to 0.5 while it turns by 1 in each step. On the
        // way it meets the ball at 0, which would still be there had the box passed through it.
        w.SetPose(pusher, {-2.0f + 0.05f * float(i), 0, 0}, Quat::Euler(0, float(i), 0));
        w.Step(kStep);
    }
    Vec3 p;
    Quat r;
    w.GetPose(pusher, p, r);
    EXPECT_TRUE(NearlyEqual(p, {0.5f, 0, 0}));
    EXPECT_TRUE(NearlyEqual(r, Quat::Euler(0, 50, 0)));
    w.GetPose(pushed, p, r);
    EXPECT_GT(p.x, 0.9f);  // ahead of the pusher's front face
}

TEST(PhysicsWorldBodies, SteadyStepsAndQueriesBuildNoBulletObjects) {
    PhysicsWorld w;
    Strip strip(50, 4);
    w.Create(strip.Desc(), {}, {});
    std::vector<ColliderHandle> fruits;
    for (int i = 0; i < 20; ++i)
        fruits.push_back(w.Create(Sphere(0.25f, false, BodyKind::Kinematic), {0, 0.3f, float(i) * 0.3f}, {}));
    for (int i = 0; i < 5; ++i) w.Create(Box({4, 2, 1}, true), {0, 1, 10.0f + 8 * i}, {});
    // The first step runs before the count is read, so what is built on first use is not held
    // against the steady steps.
    w.Step(kStep);
    int64_t before = w.CreationCount();
    std::vector<ColliderHandle> found;
    int entries = 0;
    // The fruits move 0.2 per step, 59.8 in all, and the last gate stands at z = 42, so even the
    // one that starts at 0 gets through.
    for (int step = 0; step < 300; ++step) {  // every fruit passes every gate
        for (size_t i = 0; i < fruits.size(); ++i)
            w.SetPose(fruits[i], {0, 0.3f, float(i) * 0.3f + 0.2f * float(step)}, {});
        w.Step(kStep);
        entries += int(w.Entries().size());
        found.clear();
        w.OverlapSphere({0, 0.3f, 0.2f * float(step)}, 0.5f, ~0u, found);
    }
    EXPECT_EQ(w.CreationCount(), before);
    // One entry per fruit and gate, 100 in all. Neighbouring fruits overlap, being 0.3 apart and
    // 0.5 wide, but they add nothing because neither is a trigger; the gates and the strip are all
    // static.
    EXPECT_EQ(entries, 20 * 5);
}

}  // namespace
}  // namespace fc
