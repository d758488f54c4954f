// The base of the course triggers: tag filter, once-only switch and which collider becomes a
// trigger volume; the finish line, the jump pad, water and the mask components built on it.
#include "game/course/LevelTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/CourseFixture.h"

namespace coursetest {
namespace {

using Level::Triggers::LevelTrigger;

// Counts the reactions that pass the filter.
class CountingTrigger : public LevelTrigger {
    FC_COMPONENT(CountingTrigger)
public:
    int reactions = 0;
    // The transform of the latest body that got through; it belongs to the world and is null until
    // the first reaction.
    fc::Transform* last = nullptr;

protected:
    // The base class calls this after its once-only check and tag filter, so a filtered body
    // changes neither field.
    void OnTriggerEvent(fc::Transform& t) override {
        ++reactions;
        last = &t;
    }
};
// Needed because the scenes below create the component from JSON by its type name.
FC_REGISTER_COMPONENT(CountingTrigger);

Json Counting(bool once) { return {{{"type", "CountingTrigger"}, {"triggerOnce", once}}}; }

TEST_F(Course, AnUntaggedBodyUsesUpAOnceOnlyTriggerUntilItIsEnabledAgain) {
    Load({Obj("Trigger", {0, 0, 10}, Counting(true))});
    auto* trigger = Get<CountingTrigger>("Trigger");
    fc::SceneObject* crate = Body("Crate", {0, 0, -10}, "Untagged");
    fc::SceneObject* fruit = Body("Apple", {3, 0, -10});
    Step();

    // The untagged crate causes no reaction but still uses up the trigger, so the fruit that
    // follows is too late.
    MoveInto(crate, {0, 0, 10});
    EXPECT_TRUE(trigger->Triggered());
    MoveInto(fruit, {0, 0, 10});
    EXPECT_EQ(trigger->reactions, 0);

    // Re-armed by the enable step: the fruit's next entry reacts, once.
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    EXPECT_FALSE(trigger->Triggered());
    // The fruit is still inside from before, so it has to leave first; a reaction needs a new
    // entry. The second round trip then finds the trigger used up.
    MoveInto(fruit, {3, 0, -10});
    MoveInto(fruit, {0, 0, 10});
    MoveInto(fruit, {3, 0, -10});
    MoveInto(fruit, {0, 0, 10});
    EXPECT_EQ(trigger->reactions, 1);
    EXPECT_EQ(trigger->last, &fruit->GetTransform());
}

TEST_F(Course, WithoutTheSwitchEveryTaggedBodyReactsAndOthersAreFiltered) {
    Load({Obj("Trigger", {0, 0, 10}, Counting(false))});
    // The fruits stand at x 0 to 0.4 and the crate among them, so six bodies overlap the trigger
    // and five count.
    for (int i = 0; i < 5; ++i) Body("Fruit", {0.1f * i, 0, 10});
    Body("Crate", {0, 0.2f, 10}, "Untagged");
    Step();
    EXPECT_EQ(Get<CountingTrigger>("Trigger")->reactions, 5);
}

TEST_F(Course, OnlyTheBoxBecomesATriggerVolume) {
    // No box is listed here, so the one found below must have come with the trigger.
    Load({Obj("Gate", {0, 0, 10}, {{{"type", "SphereCollider"}}, {{"type", "CountingTrigger"}}})});
    fc::SceneObject* o = Find("Gate");
    auto* box = o->GetComponent<fc::BoxCollider>();
    ASSERT_NE(box, nullptr);  // added with the trigger
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FALSE(o->GetComponent<fc::SphereCollider>()->IsTrigger());
}

TEST_F(Course, TheGizmoIsAUnitCubeThroughTheVolumesMatrixAndCanBeSwitchedOff) {
    Load({Obj("On", {1, 2, 3}, Counting(false)),
          Obj("Off", {0, 0, 0}, {{{"type", "CountingTrigger"}, {"showGizmo", false}}})});
    Find("On")->GetTransform().SetLocalScale({4, 1, 2});
    fc::Gizmos g;
    Get<CountingTrigger>("On")->OnEditorDraw(g);
    Get<CountingTrigger>("Off")->OnEditorDraw(g);
    ASSERT_EQ(g.shapes.size(), 1u);
    const auto& s = g.shapes[0];
    EXPECT_EQ(s.kind, fc::Gizmos::Shape::Cube);
    // The cube's corner at 0.5 is scaled by (4, 1, 2) to (2, 0.5, 1) and moved by (1, 2, 3) to (3,
    // 2.5, 4). Scale and position are in the matrix, so the size itself stays one.
    EXPECT_TRUE(fc::NearlyEqual(s.matrix.MultiplyPoint({0.5f, 0.5f, 0.5f}), {3, 2.5f, 4}));
    EXPECT_TRUE(fc::NearlyEqual(s.b, fc::Vec3::One()));
    EXPECT_FLOAT_EQ(s.color.b, 0.5f);
    EXPECT_FLOAT_EQ(s.color.a, 0.5f);
}

}  // namespace
}  // namespace coursetest
