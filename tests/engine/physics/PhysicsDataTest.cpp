/*
 * Loads a trigger gate and a kinematic capsule from a scene file and checks them in three ways: by
 * the components' values, by what the physics world reports for entries, rays and overlaps, and by
 * the fields written back.
 */
#include <gtest/gtest.h>

#include "engine/data/ContentDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace fc {
namespace {

struct EntryCounter : Component {
    FC_COMPONENT(EntryCounter)
    int entries = 0;
    void OnTriggerEntry(Collider&) override { ++entries; }
};
FC_REGISTER_COMPONENT(EntryCounter);

// The gate's box reaches from -2 to 2 in x, 0 to 2 in y and 4.5 to 5.5 in z. The capsule, 1 high
// around y = 0.5, stands wholly inside it from the start.
const char* kLevel = R"({"objects": [
  {"id": 1, "name": "Gate", "position": [0, 0, 5],
   "components": [{"type": "BoxCollider", "id": 2, "isTrigger": true, "centre": [0, 1, 0], "size": [4, 2, 1]},
                  {"type": "EntryCounter", "id": 3}]},
  {"id": 4, "name": "Apple", "layer": "Ally", "position": [0, 0.5, 5],
   "components": [{"type": "Rigidbody", "id": 5, "mass": 2, "isKinematic": true, "useGravity": false,
                   "sleepThreshold": 0},
                  {"type": "CapsuleCollider", "id": 6, "radius": 0.25, "height": 1}]}
]})";

TEST(PhysicsData, CollidersAndBodiesLoadFromScenesAndWriteTheSameFieldsBack) {
    test::TempContent content;
    content.Write("scenes/Level.json", kLevel);
    test::TestWorld t;
    ContentDatabase db{t.world, content.path};
    t.world.LoadScene("Level");
    t.Frames(2, 0.02f);
    ASSERT_FALSE(t.log->Contains("Level.json")) << (t.log->entries.empty() ? "" : t.log->entries[0].text);

    SceneObject* gate = t.world.FindObject("Gate");
    SceneObject* apple = t.world.FindObject("Apple");
    ASSERT_TRUE(gate && apple);
    EXPECT_EQ(gate->GetComponent<EntryCounter>()->entries, 1);  // the apple stands in the gate
    auto* body = apple->GetComponent<Rigidbody>();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FLOAT_EQ(body->Mass(), 2);

    RaycastHit hit;  // the gate's box is raised by its centre: its top is at y = 2
    // At x = 1.5 the ray passes beside the capsule, whose radius is 0.25, and meets only the gate.
    // Triggers count as hits here.
    ASSERT_TRUE(Physics::Raycast(t.world, {1.5f, 5, 5}, Vec3::Down(), 10, ~0u, hit));
    EXPECT_EQ(hit.collider->Name(), "Gate");
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    // The gate covers this point too; the mask narrows the result to the capsule.
    EXPECT_EQ(Physics::OverlapSphere(t.world, {0, 0.5f, 5}, 0.1f, LayerMask::GetMask({"Ally"})).size(), 1u);

    Json saved = db.WriteScene(*t.world.GetScene("Level"));
    std::string text = saved.dump();
    // The list entries stop after the first number, so they check the key and the start of its
    // value, not the whole vector.
    for (const char* key : {"\"isTrigger\":true", "\"centre\":[0", "\"size\":[4", "\"isKinematic\":true",
                            "\"height\":1", "\"sleepThreshold\":0"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace fc
