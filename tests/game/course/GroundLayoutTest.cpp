// The course layout tool: a section builds its row of slots, each slot copies the catalogue's
// template for what it holds, and the hierarchy reads as the course plan.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/ContentDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "game/course/GateDouble.h"
#include "game/course/GroundGroup.h"
#include "game/course/GroundObject.h"
#include "game/course/GroundObjectUnit.h"
#include "game/course/GroundObjects.h"
#include "game/course/Ramp.h"
#include "game/course/WaterTrigger.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::json;
using Level::Grounds::GroundGroup;
using Level::Grounds::GroundObject;
using Level::Grounds::GroundObjectUnit;

// Runs the layout tool in an edit-mode world on a section that has nothing but its start point.
// The tests change components through Edit, call AddUnits, Apply or OnEditorValidate themselves,
// and then read the hierarchy.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        // The x of 5 and z of 9 are there to be dropped and the height of 1 to be kept when a slot
        // copies this template.
        content.Write(
            "templates/Apple Pickup.json",
            R"({"objects": [{"name": "Apple Pickup", "position": [5, 1, 9], "components": [{"type": "FruitCollectible"}]}]})");
        content.Write("templates/Double Gate.json",
                      R"({"objects": [{"name": "Double Gate", "components": [{"type": "GateDouble"}]}]})");
        // The tilt about x and z lets a test see that a slot's turn changes y and leaves the other
        // two angles alone.
        content.Write(
            "templates/Knife.json",
            R"({"objects": [{"name": "Knife", "rotation": [10, 0, 20], "components": [{"type": "Obstacle"}]}]})");
        // The ramp refers to its fall trigger and mask by the ids of its children. Both start at
        // the origin, so an offset found later was set by the placement.
        content.Write("templates/Ramp.json", R"({"objects": [{"name": "Ramp", "components": [
            {"type": "Ramp", "fallTrigger": 2, "mask": 3}],
            "children": [{"id": 2, "name": "Fall"}, {"id": 3, "name": "Mask"}]}]})");
        // Four choices are filled in on purpose. The tests for empty slots rely on there being no
        // orange and no left grater, so adding them here would break those cases.
        content.Write("resources/Ground Objects.json", R"({"type": "GroundObjects",
            "apple": "templates/Apple Pickup.json", "doubleGate": "templates/Double Gate.json",
            "knifeRight": "templates/Knife.json", "ramp": "templates/Ramp.json"})");
        content.Write("scenes/Course.json", R"({"objects": [{"name": "Grounds", "components": [{"type": "GroundGroup"}],
            "children": [{"id": 1, "name": "Section", "components": [{"type": "GroundObject", "startPoint": 2}],
                          "children": [{"id": 2, "name": "Start"}]}]}]})");
        // Edit mode is switched on before the scene is loaded, so the components are in it from
        // the start. The database comes before the load because the scene is found by name in its
        // content.
        db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
        tw.world.SetEditMode(true);
        tw.world.LoadScene("Course");
        // A step of zero length, so no time passes before the tests look at the scene.
        tw.world.Step(0);
        sectionObject = tw.world.FindObject("Grounds/Section");
        ASSERT_NE(sectionObject, nullptr);
        section = sectionObject->GetComponent<GroundObject>();
    }
    // Reads JSON into a live component through its own Fields and fails on any data error, such as
    // one the reader reports for a bad value. The ASSERT leaves this helper only; the calling test
    // goes on after it.
    template <class T>
    void Edit(T& target, const Json& fields) {
        fc::DataErrors errors("edit");
        fc::RefCodec codec;
        fc::JsonFieldReader reader(fields, "", errors, codec);
        target.Fields(reader);
        ASSERT_TRUE(errors.Empty());
    }
    // Collects the slots anew on each call. Building the row again replaces the slots, so pointers
    // from an earlier call must not be used after AddUnits.
    std::vector<GroundObjectUnit*> Slots() {
        std::vector<GroundObjectUnit*> out;
        sectionObject->GetComponentsInChildren(out);
        return out;
    }

    // Members are destroyed in reverse order, so the database goes first, then the temporary
    // content and last the world the database was built on. The two raw pointers below refer to
    // objects in that world and own nothing.
    fc::test::TestWorld tw;
    fc::test::TempContent content;
    std::unique_ptr<fc::ContentDatabase> db;
    fc::SceneObject* sectionObject = nullptr;
    GroundObject* section = nullptr;
};

TEST_F(Layout, TheDefaultRowIsFourApplePickupsFifteenApart) {
    // AddUnits builds and fills the row, while the section's own name comes from the validation
    // call after it.
    section->AddUnits();
    section->OnEditorValidate();
    EXPECT_EQ(sectionObject->Name(), "Ground 0 [Straight] [Forward]");
    auto slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    // The start point takes sibling index 0, so slot i has index i + 1. That gives the names
    // Object 1 to Object 4 and the positions z 15, 30, 45 and 60.
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        fc::Transform& t = slots[i]->GetTransform();
        EXPECT_EQ(slots[i]->GetSceneObject().Name(), "Object " + std::to_string(i + 1) + " [Fruit] [Apple]")
            << "the start point is the section's first child";
        EXPECT_EQ(t.LocalPosition(), (fc::Vec3{0, 0, 15.0f * (i + 1)}));
        ASSERT_NE(slots[i]->Instance(), nullptr) << "the catalogue came from the resources";
        EXPECT_NE(slots[i]->Instance()->GetComponent<Level::Collectibles::FruitCollectible>(), nullptr);
        EXPECT_EQ(slots[i]->Instance()->GetTransform().LocalPosition(), (fc::Vec3{0, 1, 0}))
            << "the template's height kept, centred on the slot";
    }
    section->AddUnits();
    EXPECT_EQ(Slots().size(), 4u) << "building again replaces the row";

    // With a count of zero the old row is still removed, and no new one follows. The start point
    // is not a slot and has to survive.
    Edit(*section, {{"objectCount", 0}});
    section->AddUnits();
    EXPECT_TRUE(Slots().empty());
    EXPECT_EQ(sectionObject->GetTransform().ChildCount(), 1) << "only the start point is left";
}

TEST_F(Layout, EachChoiceNamesTheSlotAndCopiesItsTemplate) {
    // A row of the table gives the edit, the slot's name after it and the root name of the copied
    // template.
    struct Case {
        Json fields;
        const char* name;
        const char* element;  // null: the slot stays empty
    };
    // The first three rows find a template and rename the slot. In the last three nothing can be
    // copied, and then the slot keeps the plain name Object as well, so a name in brackets goes
    // with an element.
    const Case cases[] = {
        {{{"slotType", "Gate"}, {"gate", "Double"}}, "Object 0 [Gate] [Double]", "Double Gate"},
        {{{"slotType", "Obstacle"}, {"obstacle", "KnifeRight"}}, "Object 0 [Obstacle] [KnifeRight]", "Knife"},
        {{{"slotType", "Ramp"}, {"ramp", "Left"}}, "Object 0 [Ramp] [Left]", "Ramp"},
        {{{"slotType", "Fruit"}, {"fruit", "Orange"}}, "Object", nullptr},  // no orange in the catalogue
        {{{"slotType", "Fruit"}, {"fruit", "All"}}, "Object", nullptr},     // not a pickup kind
        {{{"slotType", "Obstacle"}, {"obstacle", "GraterLeft"}}, "Object", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fc::SceneObject* slot = tw.world.CreateObject("Object", &sectionObject->GetTransform());
        auto* unit = slot->AddComponent<GroundObjectUnit>();
        // The number in the name follows the sibling index, so the slot is moved in front of the
        // start point to get 0 in each case.
        slot->GetTransform().SetSiblingIndex(0);
        Edit(*unit, c.fields);
        unit->Apply();
        EXPECT_EQ(slot->Name(), c.name);
        if (c.element) {
            ASSERT_NE(unit->Instance(), nullptr);
            EXPECT_EQ(unit->Instance()->Name(), c.element);
            EXPECT_EQ(slot->GetTransform().GetChild(0), &unit->Instance()->GetTransform())
                << "first among the children";
        } else {
            EXPECT_EQ(unit->Instance(), nullptr);
            EXPECT_EQ(slot->GetTransform().ChildCount(), 0);
        }
        // Removed at once, so the next case starts with the section as it was.
        tw.world.DestroyImmediate(slot);
    }
}

TEST_F(Layout, NoneRenamesAtOnceAndEmptiesTheSlotWhenApplied) {
    section->AddUnits();
    // The third slot stands behind the start point and two others, at sibling index 3, hence
    // Object 3 below.
    GroundObjectUnit* third = Slots()[2];
    fc::SceneObject* element = third->Instance();
    ASSERT_NE(element, nullptr);
    Edit(*third, {{"slotType", "None"}});
    // Validation renames without touching the children; adding and removing elements is left to
    // Apply. The second pair of brackets is empty because None has no kind to name.
    third->OnEditorValidate();
    EXPECT_EQ(third->GetSceneObject().Name(), "Object 3 [None] []");
    EXPECT_EQ(third->Instance(), element) << "the element goes only when applied";
    third->Apply();
    EXPECT_EQ(third->Instance(), nullptr);
    EXPECT_EQ(third->GetTransform().ChildCount(), 0);
}

TEST_F(Layout, ARotatedSlotTurnsItsElementAboutYOnly) {
    fc::SceneObject* slot = tw.world.CreateObject("Object", &sectionObject->GetTransform());
    auto* unit = slot->AddComponent<GroundObjectUnit>();
    // Turned before Apply, because the element takes its angle from the slot at the moment it is
    // copied.
    slot->GetTransform().SetLocalEulerAngles({0, 90, 0});
    Edit(*unit, {{"slotType", "Obstacle"}, {"obstacle", "KnifeRight"}});
    unit->Apply();
    fc::Vec3 e = unit->Instance()->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-3) << "the slot's turn on top of its own";
    EXPECT_NEAR(e.x, 10, 1e-3) << "the template's own tilt is kept";
    EXPECT_NEAR(e.z, 20, 1e-3);
    // The element's local y is the template's 0 plus the slot's 90. As a child of the slot it is
    // turned by the slot's 90 once more, which makes 180 in the world.
    EXPECT_NEAR(unit->Instance()->GetTransform().EulerAngles().y, 180, 1e-2) << "90 of the slot and 90 of its own";
}

TEST_F(Layout, ARightRampStandsAtEightWithItsTriggerAndMaskInside) {
    fc::SceneObject* slot = tw.world.CreateObject("Object", &sectionObject->GetTransform());
    auto* unit = slot->AddComponent<GroundObjectUnit>();
    // The slot's choice has to reach the ramp component inside the copy, which then sets its own x
    // and those of its two children. The trigger's -4 and the mask's -2 are relative to the ramp
    // at 8, so they point back towards the middle.
    Edit(*unit, {{"slotType", "Ramp"}, {"ramp", "Right"}});
    unit->Apply();
    auto* ramp = unit->Instance()->GetComponent<Level::Collectibles::Ramp>();
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->GetPlacement(), Level::Collectibles::Ramp::Placement::Right);
    EXPECT_FLOAT_EQ(ramp->GetTransform().LocalPosition().x, 8);
    EXPECT_FLOAT_EQ(ramp->FallTrigger()->LocalPosition().x, -4);
    EXPECT_FLOAT_EQ(ramp->Mask()->LocalPosition().x, -2);
}

TEST_F(Layout, ASlotWithoutCatalogueOrStartPointDoesNothingQuietly) {
    // The file keeps the name the catalogue is looked up by but now holds another type of asset.
    // The lookup has to give null for it and not an object of the wrong type.
    content.Write("resources/Ground Objects.json", R"({"type": "LevelSettings"})");
    fc::test::TestWorld other;
    // A second world with its own database is set up after the file has changed, so the result
    // cannot come from a catalogue loaded earlier for the fixture.
    fc::ContentDatabase wrong(other.world, content.path);
    other.world.SetEditMode(true);
    fc::Scene* s = other.world.CreateScene("S");
    fc::SceneObject* slot = other.world.CreateObject("Object", nullptr, s);
    auto* unit = slot->AddComponent<GroundObjectUnit>();
    EXPECT_EQ(unit->Catalogue(), nullptr) << "what is under the name is not a catalogue";
    // Without a catalogue Apply neither renames the slot nor fails.
    unit->Apply();
    EXPECT_EQ(slot->Name(), "Object");

    // Back in the fixture's own world, where the section loses its start point. A placed row would
    // stand at z 15, 30, 45 and 60, so a z of 0 shows that no slot was moved.
    Edit(*section, {{"startPoint", nullptr}});
    section->AddUnits();
    for (GroundObjectUnit* u : Slots()) EXPECT_EQ(u->GetTransform().LocalPosition().z, 0) << "nothing placed";
}

TEST(LayoutHints, ColoursFollowTheKinds) {
    struct Case {
        const char* type;
        fc::Color color;
    };
    for (Case c :
         {Case{"Fruit", fc::Color::Green()}, Case{"Gate", fc::Color::Yellow()}, Case{"Obstacle", fc::Color::Red()},
          Case{"Ramp", {1, 0.6f, 0, 1}}, Case{"None", fc::Color::Grey()}}) {
        // The unit is a plain local with no scene object behind it. Reading fields and asking for
        // the colour must therefore work without an owner, and the same goes for the section
        // below.
        GroundObjectUnit unit;
        fc::DataErrors errors("edit");
        fc::RefCodec codec;
        Json fields{{"slotType", c.type}};
        fc::JsonFieldReader reader(fields, "", errors, codec);
        unit.Fields(reader);
        EXPECT_EQ(unit.ColorHint(), c.color) << c.type;
    }
    struct Section {
        const char *type, *direction;
        fc::Color typeColor, directionColor;
    };
    // Type and direction vary separately: Straight stays cyan with two directions, and yellow is
    // the colour of both Curve and Left. The two hints therefore have to be checked each on its
    // own.
    for (Section c : {Section{"Straight", "Forward", fc::Color::Cyan(), fc::Color::Cyan()},
                      Section{"Curve", "Backward", fc::Color::Yellow(), fc::Color::Magenta()},
                      Section{"Straight", "Left", fc::Color::Cyan(), fc::Color::Yellow()},
                      Section{"Curve", "Right", fc::Color::Yellow(), fc::Color::Green()}}) {
        GroundObject section;
        fc::DataErrors errors("edit");
        fc::RefCodec codec;
        Json fields{{"groundType", c.type}, {"direction", c.direction}};
        fc::JsonFieldReader reader(fields, "", errors, codec);
        section.Fields(reader);
        EXPECT_EQ(section.TypeColor(), c.typeColor) << c.type;
        EXPECT_EQ(section.DirectionColor(), c.directionColor) << c.direction;
    }
}

TEST_F(Layout, TheGroupListsItsActiveSections) {
    fc::SceneObject* group = tw.world.FindObject("Grounds");
    fc::SceneObject* second = tw.world.CreateObject("Second", &group->GetTransform());
    second->AddComponent<GroundObject>();
    fc::SceneObject* off = tw.world.CreateObject("Off", &group->GetTransform());
    off->AddComponent<GroundObject>();
    // Switched off before the group is validated, so that it is left out of the list although it
    // has the component.
    off->SetActive(false);
    auto* g = group->GetComponent<GroundGroup>();
    // Validation gathers the list again. The scene's own section comes first and the added one
    // second, as in the hierarchy.
    g->OnEditorValidate();
    ASSERT_EQ(g->grounds.size(), 2u);
    EXPECT_EQ(g->grounds[0].Get(), section);
    EXPECT_EQ(&g->grounds[1]->GetSceneObject(), second);
    // The section takes its number from its place under the group, so the second one is called
    // Ground 1.
    second->GetComponent<GroundObject>()->OnEditorValidate();
    EXPECT_EQ(second->Name(), "Ground 1 [Straight] [Forward]");
}

// The game's own catalogue: every choice a designer can make in a slot gives an element, and
// a right ramp from it stands on the right with its open side across from it.
TEST(GameCatalogue, EveryChoiceOfASlotCopiesAnElementOfTheGamesCourse) {
    fc::test::TestWorld tw;
    // Reads the content folder of the source tree and not temporary files, so a renamed or removed
    // template in the game's data shows up as a failure here.
    fc::ContentDatabase db(tw.world, std::string(FC_SOURCE_DIR) + "/content");
    tw.world.SetEditMode(true);
    fc::Scene* s = tw.world.CreateScene("S");
    // The parent is a bare object without a GroundObject: a slot can be applied by itself, outside
    // a row.
    fc::SceneObject* section = tw.world.CreateObject("Section", nullptr, s);
    struct Case {
        Json fields;
        const char* name;
        const char* component;  // what the element carries (on it or below it)
    };
    const Case cases[] = {
        {{{"slotType", "Fruit"}, {"fruit", "Apple"}}, "Object 0 [Fruit] [Apple]", "FruitCollectible"},
        {{{"slotType", "Fruit"}, {"fruit", "Orange"}}, "Object 0 [Fruit] [Orange]", "FruitCollectible"},
        {{{"slotType", "Fruit"}, {"fruit", "Pineapple"}}, "Object 0 [Fruit] [Pineapple]", "FruitCollectible"},
        {{{"slotType", "Fruit"}, {"fruit", "Strawberry"}}, "Object 0 [Fruit] [Strawberry]", "FruitCollectible"},
        {{{"slotType", "Fruit"}, {"fruit", "Watermelon"}}, "Object 0 [Fruit] [Watermelon]", "FruitCollectible"},
        {{{"slotType", "Gate"}, {"gate", "Single"}}, "Object 0 [Gate] [Single]", "Gate"},
        {{{"slotType", "Gate"}, {"gate", "Double"}}, "Object 0 [Gate] [Double]", "GateDouble"},
        {{{"slotType", "Obstacle"}, {"obstacle", "HammerLeft"}},
         "Object 0 [Obstacle] [HammerLeft]",
         "SlammingObstacle"},
        {{{"slotType", "Obstacle"}, {"obstacle", "HammerRight"}},
         "Object 0 [Obstacle] [HammerRight]",
         "SlammingObstacle"},
        {{{"slotType", "Obstacle"}, {"obstacle", "KnifeLeft"}}, "Object 0 [Obstacle] [KnifeLeft]", "SlammingObstacle"},
        {{{"slotType", "Obstacle"}, {"obstacle", "KnifeRight"}},
         "Object 0 [Obstacle] [KnifeRight]",
         "SlammingObstacle"},
        {{{"slotType", "Obstacle"}, {"obstacle", "GraterLeft"}}, "Object 0 [Obstacle] [GraterLeft]", "SlidingObstacle"},
        {{{"slotType", "Obstacle"}, {"obstacle", "GraterRight"}},
         "Object 0 [Obstacle] [GraterRight]",
         "SlidingObstacle"},
        {{{"slotType", "Ramp"}, {"ramp", "Left"}}, "Object 0 [Ramp] [Left]", "Ramp"},
        {{{"slotType", "Ramp"}, {"ramp", "Right"}}, "Object 0 [Ramp] [Right]", "Ramp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each slot is the section's one child at that time, because the last one is destroyed at
        // the end of the loop. That is why every expected name has the number 0.
        fc::SceneObject* slot = tw.world.CreateObject("Object", &section->GetTransform());
        auto* unit = slot->AddComponent<GroundObjectUnit>();
        ASSERT_NE(unit->Catalogue(), nullptr) << "loaded from the resources by its name";
        fc::DataErrors errors("edit");
        fc::RefCodec codec;
        fc::JsonFieldReader reader(c.fields, "", errors, codec);
        unit->Fields(reader);
        unit->Apply();
        EXPECT_EQ(slot->Name(), c.name);
        ASSERT_NE(unit->Instance(), nullptr);
        bool found = false;
        std::vector<fc::Component*> all;
        unit->Instance()->GetComponentsInChildren(all, true);
        // The names are compared as strings and not as pointers. The component may sit anywhere in
        // the copy, since templates can hold it on a child.
        for (fc::Component* k : all) found = found || k->TypeName() == std::string(c.component);
        EXPECT_TRUE(found) << unit->Instance()->Name();
        // Null for fruits, gates and obstacles, so the checks below run for the two ramp choices.
        if (auto* ramp = unit->Instance()->GetComponentInChildren<Level::Collectibles::Ramp>()) {
            bool right = c.fields.value("ramp", "") == "Right";
            EXPECT_EQ(ramp->GetPlacement(),
                      right ? Level::Collectibles::Ramp::Placement::Right : Level::Collectibles::Ramp::Placement::Left);
            float x = ramp->GetTransform().LocalPosition().x;
            EXPECT_EQ(x > 0, right) << "the ramp stands on its side";
            // A negative product means the two have opposite signs: with the ramp at 8 and the
            // trigger at -4 it is -32. The same test works for a left ramp without a separate
            // case.
            EXPECT_LT(ramp->FallTrigger()->LocalPosition().x * x, 0) << "and the fall trigger across from it";
            // The hole's box and the water under it lie across the track from the ramp, whichever side.
            fc::Transform& slotT = slot->GetTransform();
            auto* hole = ramp->FallTrigger()->GetSceneObject().GetComponent<fc::BoxCollider>();
            ASSERT_NE(hole, nullptr);
            // The box centre goes from the trigger's space to the world and from there into the
            // slot's, where it can be compared with the ramp's x. The trigger's origin would not
            // do: on an unscaled, unturned ramp at 8, a trigger at -4 has its origin at 4, still
            // on the ramp's side.
            float holeX = slotT.InverseTransformPoint(ramp->FallTrigger()->TransformPoint(hole->Centre())).x;
            auto* water = unit->Instance()->GetComponentInChildren<Level::Triggers::WaterTrigger>();
            ASSERT_NE(water, nullptr);
            float waterX = slotT.InverseTransformPoint(water->GetTransform().Position()).x;
            EXPECT_LT(holeX * x, 0) << holeX;
            EXPECT_LT(waterX * x, 0) << waterX;
            EXPECT_NEAR(holeX, waterX, 0.05f) << "the water is under the hole";
        }
        tw.world.DestroyImmediate(slot);
    }
}

}  // namespace
