// Scenes written back by the authoring tools read like the hand-written ones and load the same.
#include <gtest/gtest.h>

#include "engine/data/ContentDatabase.h"
#include "engine/data/FieldPicking.h"
#include "engine/data/JsonText.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {

// Covers the field kinds that need care when written: a float with a range, a mask and a layer
// that are stored as numbers but written as layer names, a multi-line text and a list of floats.
struct Sensor : Component {
    FC_COMPONENT(Sensor)
    float reach = 1;
    int mask = 0;
    int layer = 0;
    std::string note = "none";
    std::vector<float> weights;
    void Fields(FieldVisitor& v) override {
        v.Field("reach", reach, FieldHints::Range(0, 10, 0.5f));
        v.LayerMaskField("mask", mask);
        v.LayerField("layer", layer);
        v.Field("note", note, FieldHints::Multiline());
        v.Field("weights", weights);
    }
};
FC_REGISTER_COMPONENT(Sensor);

// As a designer writes it: defaults left out, Euler degrees, short decimals.
const char* kHandWritten = R"({
  "objects": [
    {
      "id": 1,
      "name": "Gate Row",
      "tag": "Player",
      "layer": "Ground",
      "position": [0.1847, 0, 62.3465],
      "rotation": [0, 90, 0],
      "components": [
        {"type": "Sensor", "id": 2, "mask": ["Ground", "Obstacle"], "weights": [0.1, 0.2, 0.3]}
      ],
      "children": [
        {"id": 3, "name": "L", "active": false, "position": [-2, 0, 0], "scale": [0.5, 0.5, 0.5]},
        {"id": 4, "name": "Tilted", "rotation": [0.1, 0.2, 0.3, 0.927]}
      ]
    }
  ]
}
)";

class SavedScene : public ::testing::Test {
protected:
    void SetUp() override {
        // A name's place in this list is its layer number, so Ground is 9 and Obstacle is 10. The
        // masks expected further down rest on that, so a name put in before them would shift the
        // results.
        Layers::SetNames({"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Ally", "Stranger", "Enemy",
                          "Ground", "Obstacle"});
        content.Write("scenes/Row.json", kHandWritten);
    }
    // Use this only for scenes that are expected to load: the pointer from GetScene is followed
    // without a check, and it is null when no such scene is loaded.
    Scene& Load(const std::string& name) {
        t.world.LoadScene(name);
        t.Frames(1);
        return *t.world.GetScene(name);
    }
    test::TempContent content;
    test::TestWorld t;
    ContentDatabase db{t.world, content.path};
};

}  // namespace

TEST_F(SavedScene, ASavedHandWrittenSceneReadsTheSameAndSavingAgainGivesTheSameBytes) {
    ASSERT_TRUE(db.SaveScene(Load("Row"), "Saved"));
    std::string saved = content.Read("scenes/Saved.json");
    // The tilted quaternion is no exact Euler rotation: it stays four numbers, normalised.
    std::string expected = kHandWritten;
    size_t at = expected.find("[0.1, 0.2, 0.3, 0.927]");
    ASSERT_NE(at, std::string::npos);
    std::string numbers;
    // The squares of the four numbers add up to 0.999329, a little less than 1, so normalising
    // changes each of them slightly. The expected text is therefore computed with the same helpers
    // instead of being typed in.
    for (double d : RotationNumbers(Quat{0.1f, 0.2f, 0.3f, 0.927f}.Normalized()))
        numbers += (numbers.empty() ? "" : ", ") + NumberJson<OrderedJson>(d).dump();
    // 22 is the length of "[0.1, 0.2, 0.3, 0.927]", brackets included.
    expected.replace(at, 22, "[" + numbers + "]");
    EXPECT_EQ(saved, expected);

    // The second save is compared with the first, so a value that drifted a little with each load
    // and save would show up here.
    ASSERT_TRUE(db.SaveScene(Load("Saved"), "Again"));
    EXPECT_EQ(content.Read("scenes/Again.json"), saved);
}

TEST_F(SavedScene, WhatWasSavedLoadsAsTheSameObjectsAndFieldValues) {
    Scene& original = Load("Row");
    ASSERT_TRUE(db.SaveScene(original, "Saved"));
    Scene& saved = Load("Saved");
    // A slash leads from an object to its child, so the three paths cover the parent and both
    // children.
    for (const char* path : {"Gate Row", "Gate Row/L", "Gate Row/Tilted"}) {
        SceneObject* a = original.Find(path);
        SceneObject* b = saved.Find(path);
        ASSERT_TRUE(a && b) << path;
        for (const std::string& field : ObjectFieldNames())
            EXPECT_EQ(PickObjectField(*a, field), PickObjectField(*b, field)) << path << " " << field;
        // The counts must agree before the loop below uses one index for both lists.
        ASSERT_EQ(a->Components().size(), b->Components().size()) << path;
        for (size_t i = 0; i < a->Components().size(); ++i)
            for (const std::string& field : FieldNames(*a->Components()[i]))
                EXPECT_EQ(PickField(*a->Components()[i], field), PickField(*b->Components()[i], field))
                    << path << " " << field;
    }
    // The comparison above would also pass if both scenes had lost the same value, so the mask and
    // the layer are checked against the layer names as well.
    auto* sensor = saved.Find("Gate Row")->GetComponent<Sensor>();
    EXPECT_EQ(uint32_t(sensor->mask), Layers::GetMask({"Ground", "Obstacle"}));
    EXPECT_EQ(saved.Find("Gate Row")->Layer(), Layers::NameToLayer("Ground"));
}

TEST_F(SavedScene, LayerFieldsTakeNamesListsAndOlderNumbersAndNameTheBadPlace) {
    struct Case {
        const char* json;
        int mask, layer;
        const char* error;  // empty: loads cleanly
    };
    // A mask has one bit for each layer number: layer 9 gives 1 << 9 = 512, the plain number used
    // in the second case.
    const int ground = 1 << 9, obstacle = 1 << 10;
    // A bad value leaves the field at its default of 0. One unknown name spoils the whole list:
    // with "Ground" and "Lava" the mask is 0 and not 512, and the error points at index 1, where
    // "Lava" stands.
    const Case cases[] = {
        {R"("mask": ["Ground", "Obstacle"], "layer": "Obstacle")", ground | obstacle, 10, ""},
        {R"("mask": 512, "layer": 9)", ground, 9, ""},
        {R"("mask": [], "layer": "Default")", 0, 0, ""},
        {R"("mask": ["Ground", "Lava"])", 0, 0, "/objects/0/components/0/mask/1: unknown layer 'Lava'"},
        {R"("layer": 40)", 0, 0, "/objects/0/components/0/layer: expected a layer name or a number from 0 to 31"},
        {R"("mask": "Ground")", 0, 0, "/objects/0/components/0/mask: expected a list of layer names"},
    };
    for (const Case& c : cases) {
        content.Write("scenes/Layers.json", std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") +
                                                R"({"type": "Sensor", "id": 2, )" + c.json + "}]}]}");
        // Cleared for each case, because the whole log is compared below and a clean case expects
        // it to be empty.
        t.log->entries.clear();
        Scene& s = Load("Layers");
        auto* sensor = s.Find("A")->GetComponent<Sensor>();
        EXPECT_EQ(sensor->mask, c.mask) << c.json;
        EXPECT_EQ(sensor->layer, c.layer) << c.json;
        std::string log;
        for (auto& e : t.log->entries) log += e.text + "\n";
        if (*c.error)
            EXPECT_NE(log.find(c.error), std::string::npos) << c.json << "\n" << log;
        else
            EXPECT_EQ(log, "") << c.json;
        // Takes the scene away before the next case writes a new file under the same name.
        t.world.UnloadScene("Layers");
        t.Frames(1);
    }
}

TEST_F(SavedScene, ACopyTakesTheObjectsOwnFieldsWithItsTransform) {
    Scene& s = Load("Row");
    SceneObject* copy = t.world.Instantiate(*s.Find("Gate Row"));
    ASSERT_NE(copy, nullptr);
    // Goes through the list of field names instead of naming fields here, so a field added to that
    // list is checked as well.
    for (const std::string& field : ObjectFieldNames())
        EXPECT_EQ(PickObjectField(*copy, field), PickObjectField(*s.Find("Gate Row"), field)) << field;
    // The picked value is the layer's name, as in a scene file, and not the number 9.
    EXPECT_EQ(PickObjectField(*copy, "layer"), Json("Ground"));
    Transform* left = copy->GetTransform().Find("L");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(PickObjectField(left->GetSceneObject(), "localScale"), Json({0.5, 0.5, 0.5}));
    EXPECT_EQ(PickObjectField(left->GetSceneObject(), "activeSelf"), Json(false));
    Json euler = *PickObjectField(*copy, "localEulerAngles");
    // The angle is worked out from the stored quaternion, so it may miss 90 by a rounding error.
    EXPECT_NEAR(euler[1].get<double>(), 90, 1e-4);
}

TEST(FieldText, FloatsAndRotationsAreWrittenAsShortAsTheyReadBack) {
    // Widening 0.1847f straight to a double would keep the float's rounding error and print a long
    // row of digits. The double nearest to the short decimal prints as it was typed.
    EXPECT_EQ(OrderedJson(ShortestDouble(0.1847f)).dump(), "0.1847");
    EXPECT_EQ(OrderedJson(ShortestDouble(62.3465f)).dump(), "62.3465");
    EXPECT_EQ(RotationNumbers(Quat::Euler(0, 90, 0)), (std::vector<double>{0, 90, 0}));
    std::vector<double> turned = RotationNumbers(Quat::Euler(10, -45, 30));
    ASSERT_EQ(turned.size(), 3u) << "a hand-typed rotation stays in degrees";
    // -45 and 315 degrees are the same turn, so either may come back.
    EXPECT_TRUE(turned[1] == -45 || turned[1] == 315) << turned[1];
    EXPECT_EQ(NumberJson<OrderedJson>(3.0).dump(), "3");
    for (Quat q : {Quat::Euler(0, 90, 0), Quat::Euler(33.3f, 12, -170), Quat{0.1f, 0.2f, 0.3f, 0.927f}.Normalized()}) {
        std::vector<double> n = RotationNumbers(q);
        // The count tells the two forms apart: three numbers are Euler degrees, four are the
        // quaternion's x, y, z and w.
        Quat back = n.size() == 3 ? Quat::Euler(float(n[0]), float(n[1]), float(n[2]))
                                  : Quat{float(n[0]), float(n[1]), float(n[2]), float(n[3])};
        // Compared without a tolerance: degrees may be written only if they give back exactly the
        // same quaternion.
        EXPECT_TRUE(back.x == q.x && back.y == q.y && back.z == q.z && back.w == q.w);
    }
    OrderedJson doc =
        OrderedJson::parse(R"({"b": [1, 2, 3], "a": {"long": "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}})");
    // The short list fits within the width of 40 and stays on one line, while the object with the
    // long text is broken up. "b" stays ahead of "a", since the keys keep the order of the
    // document.
    EXPECT_EQ(
        ReadableJson(doc, 40),
        "{\n  \"b\": [1, 2, 3],\n  \"a\": {\n    \"long\": \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"\n  }\n}");
}
