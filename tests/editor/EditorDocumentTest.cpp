// The editor's model without a window: an edit of every field kind through the properties panel's
// model, undo and redo giving back the very same scene text, saving and reading back, the
// selection kept across undo, and authoring commands with their lock predicates.
#include "editor/EditorDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor/PropertyFields.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/EditorCommands.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace {

using fc::editor::EditorDocument;
using fc::editor::PropertyField;

// Opens a small scene in an EditorDocument, edits it through the document's calls, and compares
// the component, the scene text, the undo history and the saved file. A component made for these
// tests has fields of many kinds and is registered so that the scene's JSON can name it by type.
// The fixture writes the scene file before it builds the database and opens the document. After an
// undo or redo the tests fetch scene objects from the document again, because the scene is
// reloaded and earlier pointers cannot be relied on.
enum class Flavour { Sweet, Sour, Bitter };
}  // namespace
// Both the names and the numbers are accepted as values: the tests set this field with 2 for
// Bitter and with the text Sour. A wrong name is answered with the list of names given here.
FC_ENUM_NAMES(Flavour, {"Sweet", 0}, {"Sour", 1}, {"Bitter", 2});

namespace {

// Has a Fields method of its own, so an element in a list opens up into named parts, reached by
// paths such as toppings/0/amount.
struct Topping {
    std::string name = "jam";
    float amount = 1;
    void Fields(fc::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("amount", amount);
    }
};

// A component with a field of every kind the reflection knows; its editor validation renames
// its object after what it holds, as the course's components do.
class Sampler final : public fc::Component {
    FC_COMPONENT(Sampler)
public:
    // The names given here are the paths the tests pass to SetField and FindField, so renaming one
    // means changing the tests that use it.
    void Fields(fc::FieldVisitor& v) override {
        v.Field("on", on);
        v.Field("count", count);
        v.Field("speed", speed, fc::FieldHints::Range(0, 10));
        v.Field("label", label);
        v.Field("range", range);
        v.Field("offset", offset);
        v.Field("tint", tint, fc::FieldHints::Colour());
        v.Field("turn", turn);
        v.Field("colour", colour);
        // The function receives the entry's number: Sweet, 0, is green, while Sour and Bitter, 1
        // and 2, are red.
        v.Field("flavour", flavour,
                fc::FieldHints::EnumColours([](int i) { return i == 0 ? fc::Color::Green() : fc::Color::Red(); }));
        v.Field("target", target);
        // The member is a plain int like count. LayerField is what makes the panel list it as a
        // Layer and not as an Int.
        v.LayerField("layer", layer);
        v.Field("steps", steps);
        v.Field("toppings", toppings);
    }
    // Counts its calls so that a test can tell one run per edit from none or two. The new name is
    // built from label and count, so setting those to b and 7 gives Sampler b 7, and one field
    // edit can change the object's name in the scene text too.
    void OnEditorValidate() override {
        ++validations;
        GetSceneObject().SetName("Sampler " + label + " " + std::to_string(count));
    }
    void Bump() { ++count; }

    // The scene below lists no field values for the component, so it opens with these defaults.
    bool on = false;
    int count = 1;
    float speed = 2;
    std::string label = "a";
    fc::Vec2 range{-1, 1};
    fc::Vec3 offset;
    fc::Vec4 tint{1, 1, 1, 1};
    fc::Quat turn;
    fc::Color colour = fc::Color::White();
    Flavour flavour = Flavour::Sweet;
    fc::Ref<fc::SceneObject> target;
    int layer = 0;
    std::vector<int> steps{1, 2};
    std::vector<Topping> toppings{Topping{}};
    // Left out of Fields, so it is not shown as a property and the count is not part of the
    // reflected data.
    int validations = 0;
};
FC_REGISTER_COMPONENT(Sampler);
FC_EDITOR_COMMAND(Sampler, Bump);
// Locks Bump once count reaches 3: from the default of 1, two runs are allowed and the command is
// then locked.
FC_EDITOR_COMMAND_LOCK(Sampler, Bump, [](const Sampler& s) { return s.count >= 3; });

// The first object's name is already the one validation would give for label a and count 1. Ground
// and Post are siblings 0 and 1 below Track, which the selection test counts on.
const char* kScene = R"({"objects": [
  {"name": "Sampler a 1", "components": [{"type": "Sampler"}]},
  {"name": "Track", "children": [{"name": "Ground"}, {"name": "Post"}]}
]})";

class Document : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("scenes/Kitchen.json", kScene);
        db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
        tw.world.SetEditMode(true);
        doc = std::make_unique<EditorDocument>(tw.world, *db, "Kitchen");
        std::string error;
        // A fatal assertion in SetUp keeps the test body from running, so the tests can use the
        // scene without checking that it opened.
        ASSERT_TRUE(doc->Open(false, error)) << error;
    }
    // Looks the object up by position because validation changes its name. The Sampler's object
    // must stay the first root, also after other objects are moved to the top level.
    Sampler& TheSampler() { return *doc->GetScene()->RootObjects()[0]->GetComponent<Sampler>(); }
    // Reads the file itself and not the document's text, so comparing the two shows what really
    // reached the disk.
    std::string FileText() const {
        std::ifstream in(content.path / "scenes/Kitchen.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fc::test::TestWorld tw;
    fc::test::TempContent content;
    std::unique_ptr<fc::ContentDatabase> db;
    std::unique_ptr<EditorDocument> doc;
};

TEST_F(Document, ThePropertiesListEveryFieldWithItsKindAndHints) {
    std::vector<PropertyField> fields = fc::editor::PropertyFields(TheSampler());
    auto kind = [&](const std::string& path) { return fc::editor::FindField(fields, path)->kind; };
    EXPECT_EQ(kind("on"), PropertyField::Bool);
    EXPECT_EQ(kind("count"), PropertyField::Int);
    EXPECT_EQ(kind("speed"), PropertyField::Float);
    EXPECT_EQ(kind("label"), PropertyField::Text);
    EXPECT_EQ(kind("range"), PropertyField::Vec2);
    EXPECT_EQ(kind("offset"), PropertyField::Vec3);
    EXPECT_EQ(kind("tint"), PropertyField::Colour);  // a Vec4 shown as a colour by its hint
    EXPECT_EQ(kind("turn"), PropertyField::Rotation);
    EXPECT_EQ(kind("colour"), PropertyField::Colour);
    EXPECT_EQ(kind("flavour"), PropertyField::Enum);
    EXPECT_EQ(kind("target"), PropertyField::Reference);
    EXPECT_EQ(kind("layer"), PropertyField::Layer);
    EXPECT_EQ(kind("steps"), PropertyField::List);
    // List elements are addressed by their index, and the fields of a struct element follow below
    // that index.
    EXPECT_EQ(kind("toppings/0"), PropertyField::Struct);
    EXPECT_EQ(kind("toppings/0/amount"), PropertyField::Float);

    const PropertyField* speed = fc::editor::FindField(fields, "speed");
    EXPECT_TRUE(speed->hints.HasRange());
    EXPECT_EQ(speed->hints.max, 10);
    const PropertyField* flavour = fc::editor::FindField(fields, "flavour");
    ASSERT_EQ(flavour->entries.size(), 3u);
    EXPECT_STREQ(flavour->entries[2].name, "Bitter");
    ASSERT_NE(flavour->hints.enumColour, nullptr);
    EXPECT_EQ(flavour->hints.enumColour(1), fc::Color::Red());
    EXPECT_EQ(fc::editor::FindField(fields, "steps")->children.size(), 2u);
}

// Each kind goes in through the properties panel's model, lands in the component, and the component's
// editor validation runs after it.
TEST_F(Document, AnEditOfEachKindSetsTheFieldAndRunsEditorValidation) {
    struct Case {
        const char* path;
        fc::Json value;
    };
    // Values have the JSON form the panel hands over: a rotation as three angles in degrees, an
    // enum as its number, a reference as an object path. The path steps/1 works because the
    // default list already has two elements.
    const Case cases[] = {
        {"on", true},
        {"count", 7},
        {"speed", 4.5},
        {"label", "b"},
        {"range", {-3, 3}},
        {"offset", {1, 2, 3}},
        {"tint", {0.5, 0.25, 1, 1}},
        {"turn", {0, 90, 0}},
        {"colour", {1, 0, 0, 1}},
        {"flavour", 2},
        {"target", "Track/Ground"},
        {"layer", 4},
        {"steps/1", 9},
        {"toppings/0/name", "cream"},
    };
    for (const Case& c : cases) {
        int before = TheSampler().validations;
        ASSERT_EQ(doc->SetField(TheSampler(), c.path, c.value), "") << c.path;
        EXPECT_EQ(TheSampler().validations, before + 1) << c.path;
        // The list is a snapshot returned by value, so it is built again after each edit to see
        // the new value.
        std::vector<PropertyField> now = fc::editor::PropertyFields(TheSampler());
        const PropertyField* f = fc::editor::FindField(now, c.path);
        // The kinds whose value should come back exactly as given are compared here. Floats,
        // vectors, colours and the rotation are checked on the component's members after the loop.
        if (f->kind == PropertyField::Reference || f->kind == PropertyField::Text || f->kind == PropertyField::Bool ||
            f->kind == PropertyField::Int || f->kind == PropertyField::Enum || f->kind == PropertyField::Layer)
            EXPECT_EQ(f->value, c.value) << c.path;
    }
    Sampler& s = TheSampler();
    EXPECT_FLOAT_EQ(s.speed, 4.5f);
    EXPECT_EQ(s.range.x, -3);
    EXPECT_EQ(s.offset.z, 3);
    EXPECT_FLOAT_EQ(s.tint.y, 0.25f);
    // The angles are turned into a quaternion and back, which rounds, hence the tolerance.
    EXPECT_NEAR(s.turn.EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(s.colour, fc::Color::Red());
    EXPECT_EQ(s.flavour, Flavour::Bitter);
    EXPECT_EQ(s.target.Get(), doc->GetScene()->Find("Track/Ground"));
    EXPECT_EQ(s.steps[1], 9);
    EXPECT_EQ(s.toppings[0].name, "cream");
    EXPECT_EQ(s.GetSceneObject().Name(), "Sampler b 7");  // validation renamed it
    // Nothing was selected in this test, and editing a component must not select its object.
    EXPECT_EQ(doc->SelectedPath(), "");
    EXPECT_TRUE(doc->Dirty());
}

TEST_F(Document, AWrongValueChangesNothingAndSaysWhy) {
    std::string before = doc->Text();
    struct Case {
        const char* path;
        fc::Json value;
        const char* says;
    };
    const Case cases[] = {
        {"count", "many", "expected a whole number"}, {"offset", {1, 2}, "expected 3 numbers"},
        {"flavour", "Salty", "Sweet, Sour, Bitter"},  {"target", "Track/Nowhere", "no object 'Track/Nowhere'"},
        {"nothing", 1, "no field 'nothing'"},
    };
    for (const Case& c : cases) {
        std::string error = doc->SetField(TheSampler(), c.path, c.value);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
    // Every case is refused, so the text must be unchanged and no undo step may be left behind, or
    // the user could undo an edit that never happened.
    EXPECT_EQ(doc->Text(), before);
    EXPECT_FALSE(doc->CanUndo());
}

TEST_F(Document, UndoGivesBackTheSameSceneTextAndRedoTheEdit) {
    const std::string opened = doc->Text();
    ASSERT_EQ(doc->SetField(TheSampler(), "count", 5), "");
    const std::string afterSet = doc->Text();
    ASSERT_EQ(doc->ResizeList(TheSampler(), "toppings", 3), "");
    ASSERT_EQ(doc->CreateObject("Track", ""), "");
    ASSERT_EQ(doc->Delete(*doc->GetScene()->Find("Track/Post")), "");
    // A null parent moves Ground to the top level, which is why it is later found as Ground and no
    // longer as Track/Ground.
    ASSERT_EQ(doc->Reparent(*doc->GetScene()->Find("Track/Ground"), nullptr), "");
    const std::string last = doc->Text();
    EXPECT_EQ(TheSampler().toppings.size(), 3u);

    int undos = 0;
    while (doc->Undo()) ++undos;
    // One step for each of the five calls above. Setting count also renames the object through
    // validation, and that rename must belong to the same step and not add a sixth.
    EXPECT_EQ(undos, 5);
    EXPECT_EQ(doc->Text(), opened);
    EXPECT_EQ(db->SceneText(*doc->GetScene()), opened);  // the scene itself, not a kept copy
    EXPECT_FALSE(doc->Dirty());
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(doc->Text(), afterSet);
    EXPECT_EQ(TheSampler().count, 5);
    // The body is empty because Redo does the work in the condition and returns false when no step
    // is left. One step was already redone above, so four remain.
    while (doc->Redo()) {
    }
    EXPECT_EQ(doc->Text(), last);
    EXPECT_NE(doc->GetScene()->Find("Ground"), nullptr);
    EXPECT_EQ(doc->GetScene()->Find("Track/Post"), nullptr);
}

TEST_F(Document, ANewEditAfterUndoDropsTheRedo) {
    ASSERT_EQ(doc->SetField(TheSampler(), "count", 5), "");
    ASSERT_TRUE(doc->Undo());
    ASSERT_EQ(doc->SetField(TheSampler(), "label", "z"), "");
    EXPECT_FALSE(doc->CanRedo());
    // The undone count edit is gone, and the label names the component type and field of the step
    // that took its place.
    EXPECT_EQ(doc->UndoLabel(), "Sampler.label");
}

TEST_F(Document, TheSelectionFollowsUndoAndRedo) {
    doc->Select(doc->GetScene()->Find("Track/Post"));
    // Duplicating moves the selection to the copy, so the rename that follows acts on Post (1) and
    // not on the original.
    ASSERT_EQ(doc->Duplicate(*doc->Selected()), "");
    EXPECT_EQ(doc->Selected()->Name(), "Post (1)");
    ASSERT_EQ(doc->Rename(*doc->Selected(), "Flag"), "");
    EXPECT_EQ(doc->Selected()->Name(), "Flag");
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->Selected()->Name(), "Post (1)");  // the same object, found again after the reload
    ASSERT_TRUE(doc->Undo());
    // The second undo removes the copy itself, so the selection goes back to the original that was
    // selected before duplicating.
    EXPECT_EQ(doc->Selected()->Name(), "Post");
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(doc->Selected()->Name(), "Post (1)");
    // Ground is 0 and Post is 1, so the copy restored by the redo comes right after its original.
    EXPECT_EQ(doc->Selected()->GetTransform().SiblingIndex(), 2);
}

TEST_F(Document, SaveThenReloadGivesTheSameFile) {
    ASSERT_EQ(doc->SetField(TheSampler(), "flavour", "Sour"), "");
    ASSERT_EQ(doc->SetField(TheSampler(), "target", "Track/Post"), "");
    std::string error;
    ASSERT_TRUE(doc->Save(error)) << error;
    EXPECT_FALSE(doc->Dirty());
    const std::string saved = FileText();
    EXPECT_EQ(saved, doc->Text());

    // Opened again in a world of its own, and saved again untouched: the same bytes.
    fc::World other;
    other.SetEditMode(true);
    fc::ContentDatabase otherDb(other, content.path);
    EditorDocument again(other, otherDb, "Kitchen");
    ASSERT_TRUE(again.Open(false, error)) << error;
    EXPECT_EQ(again.Text(), saved);
    ASSERT_TRUE(again.Save(error));
    EXPECT_EQ(FileText(), saved);
    // The second world and database last until the end of this test, so the fixture's pair is made
    // main and current again while both pairs still exist.
    db->MakeMain();
    tw.world.MakeCurrent();
}

TEST_F(Document, CommandsAreListedLockedByTheirPredicateAndUndone) {
    Sampler& s = TheSampler();
    EXPECT_EQ(fc::EditorCommands::NamesFor(s), std::vector<std::string>{"Bump"});
    EXPECT_FALSE(fc::EditorCommands::IsLocked(s, "Bump"));
    ASSERT_EQ(doc->RunCommand(s, "Bump"), "");
    // Fetches the component afresh for the second run and does not rely on the reference taken
    // before the first command.
    ASSERT_EQ(doc->RunCommand(TheSampler(), "Bump"), "");
    EXPECT_EQ(TheSampler().count, 3);
    EXPECT_TRUE(fc::EditorCommands::IsLocked(TheSampler(), "Bump"));
    ASSERT_TRUE(doc->Undo());
    // Count went from 1 to 3 in two runs and one undo takes back the second. At 2 the predicate is
    // false again, so the lock follows the restored value.
    EXPECT_EQ(TheSampler().count, 2);
    EXPECT_FALSE(fc::EditorCommands::IsLocked(TheSampler(), "Bump"));
    EXPECT_NE(doc->RunCommand(TheSampler(), "Nothing").find("no such command"), std::string::npos);
}

TEST_F(Document, AFileChangedOnDiskIsReadAgainKeepingTheSelection) {
    doc->Select(doc->GetScene()->Find("Track/Post"));
    std::string changed = kScene;
    // The quotes are part of the search, so the 8 characters replaced are the six letters of the
    // name and its two quotes.
    changed.replace(changed.find("\"Ground\""), 8, "\"Field\"");
    content.Write("scenes/Kitchen.json", changed);
    std::string error;
    ASSERT_TRUE(doc->ReloadFromDisk(error)) << error;
    EXPECT_NE(doc->GetScene()->Find("Track/Field"), nullptr);
    ASSERT_NE(doc->Selected(), nullptr);
    // Post keeps its path while its sibling is renamed, so the selection can be found again in the
    // newly read scene.
    EXPECT_EQ(doc->Selected()->Name(), "Post");
    EXPECT_FALSE(doc->Dirty());
    // A broken file leaves the open scene as it was.
    content.Write("scenes/Kitchen.json", "{ not json");
    EXPECT_FALSE(doc->ReloadFromDisk(error));
    EXPECT_NE(doc->GetScene()->Find("Track/Field"), nullptr);
}

TEST_F(Document, ASettingsAssetIsEditedInPlaceUndoneAndSavedWithTheScene) {
    content.Write("settings/Player.json", R"({"type": "PlayerSettings", "sensitivity": 0.3})");
    fc::Asset* player = db->LoadAsset("settings/Player.json");
    ASSERT_NE(player, nullptr);
    std::vector<PropertyField> fields = fc::editor::PropertyFields(*player);
    const PropertyField* sensitivity = fc::editor::FindField(fields, "sensitivity");
    ASSERT_NE(sensitivity, nullptr);
    EXPECT_EQ(sensitivity->hints.max, 1);
    // Lists the fields anew at each call, since a list taken before an edit would still show the
    // old number.
    auto value = [&] {
        std::vector<PropertyField> now = fc::editor::PropertyFields(*player);
        return fc::editor::FindField(now, "sensitivity")->value.get<double>();
    };

    ASSERT_EQ(doc->SetAssetField(*player, "sensitivity", 0.5), "");
    EXPECT_DOUBLE_EQ(value(), 0.5);
    EXPECT_TRUE(doc->Dirty());
    // An asset edit makes the document dirty and shares its undo history, but it is also listed
    // under the asset's content path so that Save can write that file.
    EXPECT_EQ(doc->DirtyAssets(), std::vector<std::string>{"settings/Player.json"});
    ASSERT_TRUE(doc->Undo());
    EXPECT_DOUBLE_EQ(value(), 0.3);
    EXPECT_FALSE(doc->Dirty());
    ASSERT_TRUE(doc->Redo());
    std::string error;
    ASSERT_TRUE(doc->Save(error)) << error;
    EXPECT_FALSE(doc->Dirty());

    fc::World other;
    // A new database has not loaded this asset yet, so the 0.5 read below must come from the saved
    // file and not from the object edited above.
    fc::ContentDatabase fresh(other, content.path);
    fc::Asset* again = fresh.LoadAsset("settings/Player.json");
    ASSERT_NE(again, nullptr);
    std::vector<PropertyField> reread = fc::editor::PropertyFields(*again);
    EXPECT_DOUBLE_EQ(fc::editor::FindField(reread, "sensitivity")->value.get<double>(), 0.5);
    db->MakeMain();
    tw.world.MakeCurrent();
}

TEST_F(Document, AMoveAlongTheGroundIsOneStepThatUndoesToTheSameText) {
    fc::SceneObject* post = doc->GetScene()->Find("Track/Post");
    const std::string before = doc->Text();
    // The handle moves the object live while dragged; the step is taken when it lets go.
    post->GetTransform().SetPosition({4, 0, 9});
    // Post already stands at (4, 0, 9) when the step is taken. Undo must therefore return to the
    // state before the drag, the origin, and not to where the object stood at this call.
    ASSERT_EQ(doc->MoveTo(*post, {4, 0, 9}), "");
    EXPECT_EQ(doc->UndoLabel(), "Move Post");
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(doc->Text(), before);
    EXPECT_EQ(doc->GetScene()->Find("Track/Post")->GetTransform().Position(), (fc::Vec3{0, 0, 0}));
    ASSERT_TRUE(doc->Redo());
    EXPECT_EQ(doc->GetScene()->Find("Track/Post")->GetTransform().Position(), (fc::Vec3{4, 0, 9}));
}

}  // namespace
