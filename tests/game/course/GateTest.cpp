// Math gates on their own: the value drawn, the text, icon and material per operation, the
// editor's names and placements, the reaction's tweens and the pop-up.
#include "game/course/Gate.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "game/core/EffectPool.h"
#include "game/course/GateDouble.h"
#include "game/course/GateFixture.h"
#include "game/course/GatePopupText.h"

namespace coursetest {
namespace {

using Level::Gates::Gate;
using Level::Gates::GatePopupText;
using Utilities::Enums::FruitType;
using Utilities::Enums::MathOperation;

class Gates : public Course {
protected:
    // Writes the content and then loads one gate at z 10, with ids 10 to 12, so a body put at that
    // spot meets it.
    Gate* LoadGate(Json fields) {
        WriteGateContent(content);
        Load({GateObject("Gate", {0, 0, 10}, 10, fields)});
        return Get<Gate>("Gate");
    }
    static std::string Text(Gate* gate) { return gate->Text()->Text(); }
};

TEST_F(Gates, RandomValuesCoverTheRangeWithBothEndsAndNothingElse) {
    struct Case {
        int min, max;
        std::set<int> expected;
    };
    const Case cases[] = {{2, 4, {2, 3, 4}}, {3, 3, {3}}};
    WriteGateContent(content);
    // The narrow settings start as a copy of the written ones, so the two files differ in the
    // range alone and both gates can share a scene.
    Json narrow = Json::parse(content.Read("settings/Gate.json"));
    narrow["minValue"] = 3;
    narrow["maxValue"] = 3;
    Write("settings/Narrow.json", narrow);
    Load({GateObject("Wide", {0, 0, 10}, 10, {}),
          GateObject("Narrow", {0, 0, 20}, 20, {{"settings", "settings/Narrow.json"}})});
    for (const Case& c : cases) {
        // The case with equal ends belongs to the narrow gate, the other to the wide one.
        Gate* gate = Get<Gate>(c.min == c.max ? "Narrow" : "Wide");
        std::set<int> seen;
        // The sets are compared exactly, so each value has to turn up. If three values are equally
        // likely, the chance that 200 draws miss one is about 3 * (2/3)^200, which is too small to
        // matter.
        for (int i = 0; i < 200; ++i) {
            gate->SetEnabled(false);
            gate->SetEnabled(true);  // each enable draws anew
            seen.insert(gate->CurrentValue());
            EXPECT_EQ(Text(gate), "+" + std::to_string(gate->CurrentValue()));
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(Gates, TextIconAndMaterialFollowTheOperationAndKind) {
    struct Case {
        const char* operation;
        const char* fruit;
        int value;
        const char* text;
        const char* material;
        const char* icon;
    };
    // The values 0, 1 and 5 lie outside the settings' range of 2 to 4 and still come through,
    // because an override is not clamped. An unset operation is shown as an addition and an unset
    // fruit with the apple icon. The divide text is split into two literals because a hex escape
    // would otherwise take the digit 2 as part of itself.
    const Case cases[] = {
        {"Add", "Apple", 3, "+3", "GateAdd", "apple"},
        {"Multiply", "Orange", 2, "x2", "GateMultiply", "orange"},
        {"Subtract", "Pineapple", 4, "-4", "GateSubtract", "pineapple"},
        {"Divide", "Strawberry", 2,
         "\xC3\xB7"
         "2",
         "GateDivide", "strawberry"},
        {"Add", "Watermelon", 0, "+0", "GateAdd", "watermelon"},
        {"Unset", "All", 5, "+5", "GateAdd", "all"},
        {"Add", "Unset", 1, "+1", "GateAdd", "apple"},
    };
    WriteGateContent(content);
    std::vector<Json> gates;
    for (int i = 0; i < 7; ++i) {
        const Case& c = cases[i];
        // Ids go up in tens and each gate stands ten further on: gate 0 has ids 10 to 12 at z 10,
        // gate 6 has 70 to 72 at z 70.
        gates.push_back(
            GateObject("Gate " + std::to_string(i), {0, 0, 10.0f + 10 * i}, 10 * (i + 1),
                       {{"operation", c.operation}, {"fruit", c.fruit}, {"overrideValue", true}, {"value", c.value}}));
    }
    Load(gates);
    for (int i = 0; i < 7; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        std::string path = "Gate " + std::to_string(i);
        EXPECT_EQ(Get<fc::Text3D>(path + "/Text")->Text(), c.text);
        EXPECT_EQ(Get<fc::SpriteRenderer>(path + "/Icon")->Sprite(), std::string("textures/") + c.icon + ".png");
        EXPECT_EQ(Get<fc::MeshRenderer>(path)->SharedMaterial()->Path(),
                  std::string("materials/") + c.material + ".json");
        EXPECT_EQ(Get<Gate>(path)->CurrentValue(), c.value);
    }
}

TEST_F(Gates, WithoutSettingsAssignmentChangesNothing) {
    WriteGateContent(content);
    Json o = GateObject("Gate", {0, 0, 10}, 10, {{"overrideValue", true}, {"value", 3}});
    // Index 2 is the gate in the fixture's component list. With its settings gone, even the
    // override value 3 is not taken over and the value stays 0.
    o["components"][2].erase("settings");
    // A marker text, so that the check below can tell an untouched text from one the gate has
    // written.
    o["children"][0]["components"][0]["text"] = "?";
    Load({o});
    EXPECT_EQ(Get<Gate>("Gate")->CurrentValue(), 0);
    EXPECT_EQ(Text(Get<Gate>("Gate")), "?");
    EXPECT_EQ(Get<fc::MeshRenderer>("Gate")->SharedMaterial(), nullptr);
}

TEST_F(Gates, EditorValidationNamesTheGateAndPlacesItOnItsSide) {
    struct Case {
        const char* placement;
        float x;
    };
    WriteGateContent(content);
    Load({GateObject("Gate", {5, 0, 10}, 10, {{"fruit", "Apple"}, {"operation", "Add"}})});
    Gate* gate = Get<Gate>("Gate");
    fc::SceneObject& o = gate->GetSceneObject();
    // Each case starts again from x 5, so Center and Unset have to write 0 and cannot pass by
    // leaving the position alone. The y of 1 and z of 10 must survive.
    for (const Case& c : {Case{"Left", -8}, Case{"Right", 8}, Case{"Center", 0}, Case{"Unset", 0}}) {
        o.GetTransform().SetLocalPosition({5, 1, 10});
        Json fields = {{"placement", c.placement}};
        fc::DataErrors errors("test");
        fc::RefCodec codec;
        fc::JsonFieldReader reader(fields, "", errors, codec);
        // Reading the fields and then validating is the pair of steps that stands for an edit
        // here; the placement takes effect in the second one.
        gate->Fields(reader);
        gate->OnEditorValidate();
        EXPECT_TRUE(fc::NearlyEqual(o.GetTransform().LocalPosition(), {c.x, 1, 10})) << c.placement;
    }
    EXPECT_EQ(o.Name(), "Gate Apple (Add)");
    // The last two arguments are the override switch and its value, which is why the text below is
    // fixed at 2 and not drawn from the range.
    gate->SetFruitAndOperation(FruitType::Watermelon, MathOperation::Divide, true, 2);
    gate->OnEditorValidate();
    EXPECT_EQ(o.Name(), "Gate Watermelon (Divide)");
    EXPECT_EQ(Text(gate),
              "\xC3\xB7"
              "2");

    // Random stays within the range and is drawn anew at each edit.
    std::set<float> xs;
    Json random = {{"placement", "Random"}};
    fc::DataErrors errors("test");
    fc::RefCodec codec;
    fc::JsonFieldReader reader(random, "", errors, codec);
    gate->Fields(reader);
    for (int i = 0; i < 20; ++i) {
        gate->OnEditorValidate();
        float x = o.GetTransform().LocalPosition().x;
        EXPECT_GE(x, -8);
        EXPECT_LE(x, 8);
        xs.insert(x);
    }
    // If the position were drawn once and kept, the set would hold a single value. More than ten
    // different ones in twenty calls shows a new draw without asking that no two agree.
    EXPECT_GT(xs.size(), 10u);
}

TEST_F(Gates, ADoubleGateWritesItsVariantsIntoItsGatesAndSkipsAMissingOne) {
    WriteGateContent(content);
    // The double gate refers to the left gate by its object id 10. Variant b has no gate, so its
    // Pineapple goes nowhere and the right gate keeps Apple.
    Load({GateObject("Left", {-2, 0, 10}, 10, {}), GateObject("Right", {2, 0, 10}, 20, {}),
          Obj("Double", {0, 0, 10},
              {{{"type", "GateDouble"},
                {"a",
                 {{"gate", 10}, {"fruit", "Orange"}, {"operation", "Multiply"}, {"overrideValue", true}, {"value", 3}}},
                {"b", {{"gate", nullptr}, {"fruit", "Pineapple"}}}}})});
    EXPECT_EQ(Get<Gate>("Left")->Fruit(), FruitType::Orange);
    EXPECT_EQ(Get<fc::Text3D>("Left/Text")->Text(), "x3");
    EXPECT_EQ(Get<Gate>("Right")->Fruit(), FruitType::Apple);

    // A variant left at Unset writes Unset into its gate.
    Level::Gates::GateVariant unset;
    // A variant can be used without a GateDouble: it needs a gate and a call to Set.
    unset.gate = Get<Gate>("Right");
    unset.Set();
    EXPECT_EQ(Get<Gate>("Right")->Fruit(), FruitType::Unset);
    EXPECT_EQ(Get<Gate>("Right")->Operation(), MathOperation::Unset);
    EXPECT_EQ(Get<fc::MeshRenderer>("Right")->SharedMaterial()->Path(), "materials/GateAdd.json");
    // Just the sign is compared, since this test does not fix the number behind it.
    EXPECT_EQ(Text(Get<Gate>("Right")).substr(0, 1), "+");
}

TEST_F(Gates, ThroughTheGateItDropsFifteenFlashesWhiteAndLeavesAPopUpOfItsText) {
    Gate* gate = LoadGate({{"operation", "Multiply"}, {"overrideValue", true}, {"value", 2}, {"triggerOnce", true}});
    fc::Transform& t = gate->GetTransform();
    // The body is created at the gate's own position, so the next step brings them into contact.
    Body("Apple", {0, 0, 10});
    Step();
    fc::SceneObject* popup = Find("Level:Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<fc::Text3D>()->Text(), "x2");
    EXPECT_EQ(Find("Popup/Icon")->GetComponent<fc::SpriteRenderer>()->Sprite(), "textures/apple.png");

    // Two moments are checked. After 0.3 s the fall and the pop-up's rise are complete while the
    // pop-up is still opaque; after 0.8 s in all, the punch and the fade have ended too.
    Seconds(0.3);
    EXPECT_NEAR(t.LocalPosition().y, -15, 1e-3);
    EXPECT_TRUE(fc::NearlyEqual(popup->GetTransform().LocalScale(), fc::Vec3::One(), 1e-3f));
    EXPECT_NEAR(popup->GetTransform().Position().y, 2, 1e-3);
    EXPECT_NEAR(popup->GetComponent<fc::Text3D>()->Alpha(), 1, 1e-3);
    Seconds(0.5);
    EXPECT_TRUE(fc::NearlyEqual(t.LocalScale(), fc::Vec3::One(), 1e-3f));  // the punch ends where it began
    // The colour is read from the material this renderer draws with, not from the shared one,
    // which other gates may use and which is checked separately below.
    fc::Color c = Get<fc::MeshRenderer>("Gate")->DrawnMaterial()->GetColor();
    EXPECT_TRUE(fc::NearlyEqual(fc::Vec3{c.r, c.g, c.b}, fc::Vec3::One()));
    EXPECT_NEAR(popup->GetComponent<fc::Text3D>()->Alpha(), 0, 1e-3);
    EXPECT_NEAR(Find("Popup/Icon")->GetComponent<fc::SpriteRenderer>()->Alpha(), 0, 1e-3);
    EXPECT_EQ(db->Load<fc::Material>("materials/GateMultiply.json")->GetColor().r, 1);  // shared one untouched
    EXPECT_TRUE(popup->ActiveInHierarchy());                                            // faded, not destroyed
}

// A multiplying gate jolts the view for a moment and leaves it as it was; the others do not.
TEST_F(Gates, AMultiplyingGateKicksTheCameraAndTheViewSettlesWhereItWas) {
    WriteGateContent(content);
    Json settings = Json::parse(content.Read("settings/Gate.json"));
    settings["multiplyKick"] = 3;
    Write("settings/Gate.json", settings);
    Json camera = {{"id", 90},
                   {"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"rotation", {30, 0, 0}},
                   {"components", {{{"type", "Camera"}, {"id", 91}}}}};
    Load({GateObject("Times", {0, 0, 10}, 10, {{"operation", "Multiply"}, {"overrideValue", true}, {"value", 2}}),
          GateObject("Plus", {0, 0, 30}, 30, {{"operation", "Add"}, {"overrideValue", true}, {"value", 2}}), camera});
    fc::Transform& view = Find("Level:Main Camera")->GetTransform();
    const fc::Quat still = view.LocalRotation();
    auto turned = [&] { return fc::Quat::Angle(view.LocalRotation(), still); };  // degrees
    fc::SceneObject* fruit = Body("Apple", {0, 0, 30});
    Step();
    Seconds(0.1);
    EXPECT_LT(turned(), 0.05f) << "an adding gate kicked the camera";
    fruit->GetTransform().SetPosition({0, 0, 10});
    Step();
    Seconds(0.1);
    EXPECT_GT(turned(), 0.3f) << "no kick at the multiplying gate";
    Seconds(0.5);
    EXPECT_LT(turned(), 0.05f) << "the view did not settle where it was";
}

TEST_F(Gates, ALevelsPoolLendsThePopUpTakesItBackOnceFadedAndShowsItFullyNextTime) {
    WriteGateContent(content);
    // The gates stand 20 apart, so the apple at z 10 sets off the first alone. A pool of one copy
    // forces the second gate to reuse what the first one gave back.
    Load({GateObject("First", {0, 0, 10}, 10, {{"operation", "Multiply"}, {"overrideValue", true}, {"value", 2}}),
          GateObject("Second", {0, 0, 30}, 30, {{"operation", "Add"}, {"overrideValue", true}, {"value", 5}}),
          Obj("Pop-ups", {0, 0, 0}, {{{"type", "EffectPool"}, {"template", "templates/Popup.json"}, {"size", 1}}})});
    auto* pool = Get<Quarn::Core::Helper::ObjectPooling::EffectPool>("Pop-ups");
    ASSERT_EQ(pool->Available(), 1);
    fc::SceneObject* apple = Body("Apple", {0, 0, 10});
    Step();
    // The copy is out on loan while it is shown, and the pool counts it again only after the fade.
    EXPECT_EQ(pool->Available(), 0);
    auto popups = tw.world.FindObjectsOfType<GatePopupText>();
    ASSERT_EQ(popups.size(), 1u);
    GatePopupText* popup = popups[0];
    EXPECT_EQ(popup->GetComponent<fc::Text3D>()->Text(), "x2");
    Seconds(1.0);  // risen, faded and given back
    EXPECT_EQ(pool->Available(), 1);
    EXPECT_FALSE(popup->GetSceneObject().ActiveSelf());

    // The same apple goes on to the second gate, whose pop-up must replace everything left from
    // the first: the text x2, the alpha of 0 and the position at z 10.
    MoveInto(apple, {0, 0, 30});
    EXPECT_EQ(tw.world.FindObjectsOfType<GatePopupText>(), (std::vector<GatePopupText*>{popup}));  // the same copy
    EXPECT_EQ(popup->GetComponent<fc::Text3D>()->Text(), "+5");
    EXPECT_NEAR(popup->GetComponent<fc::Text3D>()->Alpha(), 1, 1e-6);
    EXPECT_NEAR(popup->GetComponent<GatePopupText>()->GetTransform().Position().z, 30, 1e-4);
    Seconds(0.3);
    // The height is 2 again and not 4, so the second rise does not add to the first.
    EXPECT_NEAR(popup->GetTransform().Position().y, 2, 1e-3);
}

// A double gate is a choice: the first of its two gates to react uses the other up. The other's
// once-only switch is spent, it drops away and flashes as a passed gate does, and it applies
// nothing and leaves no pop-up, also when a body runs into it afterwards, once-only or not.
struct PairCase {
    const char* name;
    const char* first;
    bool triggerOnce;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
class DoubleGates : public Gates, public ::testing::WithParamInterface<PairCase> {};

TEST_P(DoubleGates, TheFirstGateToReactUsesItsPartnerUp) {
    const PairCase& c = GetParam();
    WriteGateContent(content);
    const Json once = {{"triggerOnce", c.triggerOnce}};
    Load({GateObject("Left", {-2, 0, 10}, 10, once), GateObject("Right", {2, 0, 10}, 20, once),
          Obj("Double", {0, 0, 10},
              {{{"type", "GateDouble"},
                {"a",
                 {{"gate", 10}, {"fruit", "Apple"}, {"operation", "Multiply"}, {"overrideValue", true}, {"value", 3}}},
                {"b",
                 {{"gate", 20}, {"fruit", "Apple"}, {"operation", "Add"}, {"overrideValue", true}, {"value", 5}}}}})});
    const std::string second = std::string(c.first) == "Left" ? "Right" : "Left";
    Gate* taken = Get<Gate>(c.first);
    Gate* partner = Get<Gate>(second);
    EXPECT_FALSE(partner->UsedUp());

    fc::SceneObject* apple = Body("Apple", taken->GetTransform().Position());
    Step();
    EXPECT_FALSE(taken->UsedUp());
    EXPECT_TRUE(partner->UsedUp());
    EXPECT_TRUE(partner->Triggered()) << "its once-only switch is spent";
    auto popups = tw.world.FindObjectsOfType<GatePopupText>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->GetComponent<fc::Text3D>()->Text(), Text(taken));

    Seconds(0.5);
    for (Gate* g : {taken, partner}) {
        EXPECT_NEAR(g->GetTransform().LocalPosition().y, -15, 1e-3) << g->GetSceneObject().Name();
        fc::Color col = g->GetComponent<fc::MeshRenderer>()->DrawnMaterial()->GetColor();
        EXPECT_TRUE(fc::NearlyEqual(fc::Vec3{col.r, col.g, col.b}, fc::Vec3::One())) << g->GetSceneObject().Name();
    }

    MoveInto(apple, partner->GetTransform().Position());  // it dropped 15: follow it there
    Step();
    EXPECT_EQ(tw.world.FindObjectsOfType<GatePopupText>().size(), 1u) << "the used-up gate shows nothing";

    // Enabled again (a level played afresh), both stand ready.
    for (Gate* g : {taken, partner}) {
        g->SetEnabled(false);
        g->SetEnabled(true);
        EXPECT_FALSE(g->UsedUp());
        EXPECT_FALSE(g->Triggered());
    }
}

INSTANTIATE_TEST_SUITE_P(Gates, DoubleGates,
                         ::testing::Values(PairCase{"LeftFirst", "Left", true}, PairCase{"RightFirst", "Right", true},
                                           PairCase{"EveryFruitGates", "Left", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace coursetest
