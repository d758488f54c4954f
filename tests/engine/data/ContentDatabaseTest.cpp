#include <gtest/gtest.h>

#include "engine/data/ContentDatabase.h"
#include "engine/scene/TypeRegistry.h"
#include "support/FinishedProcess.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {
enum class Kind { Apple, Orange };
}
// Content files hold the name rather than the number, so "kind": "Orange" loads as Kind::Orange
// and is saved as "Orange" again.
FC_ENUM_NAMES(Kind, {"Apple", 0}, {"Orange", 1});

namespace {
// The default of 10 differs from the 7 in the settings file, so reading 7 proves that the file was
// used.
struct Tuning : Asset {
    FC_ASSET(Tuning)
    float speed = 10;
    void Fields(FieldVisitor& v) override { v.Field("speed", speed); }
};
FC_REGISTER_ASSET(Tuning);

struct Part {
    std::string label;
    int count = 0;
    void Fields(FieldVisitor& v) {
        v.Field("label", label);
        v.Field("count", count);
    }
};

// Holds one field for each shape of value the tests load: a number, an enumeration, references to
// a transform, a component, an asset and a template, and lists of structs and of numbers.
// firstFrames is left out of Fields, so it is neither loaded nor saved and only counts calls.
struct Probe : Component {
    FC_COMPONENT(Probe)
    float speed = 1;
    Kind kind = Kind::Apple;
    Ref<Transform> target;
    Ref<Probe> buddy;
    Ref<Tuning> tuning;
    Ref<SceneObject> prefab;
    std::vector<Part> parts;
    std::vector<float> values;
    int firstFrames = 0;
    void OnFirstFrame() override { ++firstFrames; }
    void Fields(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("kind", kind);
        v.Field("target", target);
        v.Field("buddy", buddy);
        v.Field("tuning", tuning);
        v.Field("prefab", prefab);
        v.Field("parts", parts);
        v.Field("values", values);
    }
};
FC_REGISTER_COMPONENT(Probe);

// Root's Probe points at ids 3 and 4, which stand further down in the file, and Probe 4 points
// back at 2. Such references can't be settled while reading from top to bottom; the targets must
// exist first.
const char* kScene = R"({"objects": [
  {"id": 1, "name": "Root", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Probe", "id": 2, "speed": 4.5, "kind": "Orange", "target": 3, "buddy": 4,
                   "tuning": "settings/Tuning.json", "prefab": "templates/Thing.json",
                   "parts": [{"label": "a", "count": 2}], "values": [1, 2.5]}],
   "children": [
     {"id": 3, "name": "Child", "active": false,
      "components": [{"type": "Probe", "id": 4, "enabled": false, "buddy": 2}]}
   ]}
]})";

// The target is an id inside the template, so each copy needs its own, while the tuning asset lies
// outside and is shared by the copies.
const char* kTemplate = R"({"objects": [
  {"id": 1, "name": "Thing", "components": [{"type": "Probe", "id": 2, "target": 3, "tuning": "settings/Tuning.json"}],
   "children": [{"id": 3, "name": "Inner"}]}
]})";

class ContentDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("scenes/Main.json", kScene);
        content.Write("templates/Thing.json", kTemplate);
        content.Write("settings/Tuning.json", R"({"type": "Tuning", "speed": 7})");
    }
    // The order of these members matters: db is built from both the world and the folder's path,
    // so it must come last, and it is then destroyed first.
    test::TempContent content;
    test::TestWorld t;
    ContentDatabase db{t.world, content.path};
};
}  // namespace

TEST_F(ContentDatabaseTest, LoadsFieldsReferencesAssetsAndTemplates) {
    t.world.LoadScene("Main");
    t.Frames(1);
    SceneObject* root = t.world.FindObject("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(NearlyEqual(root->GetTransform().Position(), {1, 2, 3}));
    EXPECT_EQ(root->Tag(), "Player");
    auto* p = root->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, 4.5f);
    EXPECT_EQ(p->kind, Kind::Orange);
    SceneObject* child =
        root->GetTransform().Find("Child") ? &root->GetTransform().Find("Child")->GetSceneObject() : nullptr;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(p->target.Get(), &child->GetTransform()) << "an object id given to a transform field";
    EXPECT_EQ(p->buddy.Get(), child->GetComponent<Probe>());
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_FALSE(child->GetComponent<Probe>()->Enabled());
    ASSERT_TRUE(p->tuning);
    EXPECT_FLOAT_EQ(p->tuning->speed, 7);
    ASSERT_TRUE(p->prefab);
    EXPECT_TRUE(p->prefab->IsPrototype());
    ASSERT_EQ(p->parts.size(), 1u);
    EXPECT_EQ(p->parts[0].label, "a");
    EXPECT_EQ(p->values, (std::vector<float>{1, 2.5f}));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_EQ(t.log->entries.size(), 0u) << t.log->entries.front().text;
}

TEST_F(ContentDatabaseTest, ARoundTripLoadSaveLoadChangesNothing) {
    t.world.LoadScene("Main");
    t.Frames(1);
    // Two saved forms are compared instead of the hand-written text, because the text leaves out
    // fields that stand at their defaults and may be laid out differently.
    Json first = db.WriteScene(*t.world.GetScene("Main"));
    ASSERT_TRUE(db.SaveScene(*t.world.GetScene("Main"), "Copy"));
    t.world.LoadScene("Copy");
    t.Frames(1);
    Json second = db.WriteScene(*t.world.GetScene("Copy"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["objects"][0]["components"][0]["kind"], "Orange") << "enumerations are written by name";
}

TEST_F(ContentDatabaseTest, TemplateCopiesRemapInnerReferencesAndKeepOuterOnes) {
    t.world.CreateScene("Play");
    SceneObject* proto = db.LoadTemplate("templates/Thing.json");
    ASSERT_NE(proto, nullptr);
    SceneObject* a = t.world.Instantiate(*proto);
    SceneObject* b = t.world.Instantiate(*proto);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto* pa = a->GetComponent<Probe>();
    EXPECT_EQ(pa->target.Get(), a->GetTransform().Find("Inner")) << "inner reference points into the copy";
    EXPECT_NE(pa->target.Get(), b->GetComponent<Probe>()->target.Get());
    EXPECT_EQ(pa->tuning.Get(), proto->GetComponent<Probe>()->tuning.Get()) << "shared asset kept";
    EXPECT_FALSE(a->IsPrototype());
    // Instantiate itself does not run OnFirstFrame; the copy gets it with the next frame.
    EXPECT_EQ(pa->firstFrames, 0);
    t.Frames(1);
    EXPECT_EQ(pa->firstFrames, 1);
    EXPECT_EQ(proto->GetComponent<Probe>()->firstFrames, 0) << "the template itself is never stepped";
}

TEST_F(ContentDatabaseTest, ErrorsNameTheFileAndThePlaceAndTheRestStillLoads) {
    // Each mistake is of a different kind: an unknown type, a text where a number belongs, an
    // unknown enumeration name, an unknown field and an id that nothing has. One load must report
    // all five and still keep the object and its Probe.
    content.Write("scenes/Bad.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "speed": "fast", "kind": "Pear",
                                    "bogus": 1, "buddy": 99}]}]})");
    t.world.LoadScene("Bad");
    t.Frames(1);
    ASSERT_TRUE(t.world.IsSceneLoaded("Bad"));
    auto* p = t.world.FindObject("A")->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, 1) << "a wrong value keeps the default";
    std::string file = (content.path / "scenes/Bad.json").lexically_normal().string();
    // Places are paths into the JSON with indexes from 0. The unknown type keeps its index 0 even
    // though no component comes of it, so the Probe's errors are found under components/1.
    for (const char* expected :
         {"/objects/0/components/0/type: unknown component type 'Nope'",
          "/objects/0/components/1/speed: expected a number", "/objects/0/components/1/kind: unknown value 'Pear'",
          "/objects/0/components/1/bogus: unknown field",
          "/objects/0/components/1/buddy: no object or component with id 99"}) {
        EXPECT_TRUE(t.log->Contains(file + ": " + expected)) << expected;
    }
}

TEST_F(ContentDatabaseTest, AFileThatIsNotJsonLeavesTheSceneUnloaded) {
    content.Write("scenes/Broken.json", "{\"objects\": [");
    t.world.LoadScene("Broken");
    t.Frames(1);
    EXPECT_FALSE(t.world.IsSceneLoaded("Broken"));
    EXPECT_TRUE(t.log->Contains("Broken.json: not valid JSON"));
}

TEST_F(ContentDatabaseTest, NamesOutsideTheContentRootAreRefused) {
    content.Write("../outside.json", R"({"objects": []})");
    // The last name would stay inside the content root, yet it is refused as well: a scene name
    // may not hold a folder.
    for (const char* name : {"../outside", "/etc/passwd", "a/../../outside", "sub/Main"}) {
        // Without this, a "refused" left by the name before would satisfy the check for this one.
        t.log->entries.clear();
        t.world.LoadScene(name, LoadMode::Additive);
        t.Frames(1);
        EXPECT_FALSE(t.world.IsSceneLoaded(name)) << name;
        EXPECT_TRUE(t.log->Contains("refused")) << name;
    }
    EXPECT_EQ(db.LoadAsset("../outside.json"), nullptr);
    EXPECT_EQ(db.LoadTemplate("/etc/hostname"), nullptr);
}

TEST_F(ContentDatabaseTest, AnObjectCopiedUnderItselfCopiesOnlyWhatItHadBefore) {
    t.world.LoadScene("Main");
    t.Frames(1);
    SceneObject* root = t.world.GetScene("Main")->Find("Root");
    ASSERT_NE(root, nullptr);
    // The copy is hung below the very object being copied. If the children were read after the
    // copy had been attached, the copy would contain a copy of itself. Root therefore ends with
    // two children, Child and the copy, and the copy has just one.
    SceneObject* copy = t.world.Instantiate(*root, &root->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(root->GetTransform().ChildCount(), 2);
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1);
    EXPECT_EQ(copy->GetTransform().GetChild(0)->GetSceneObject().Name(), "Child");
    // The source's target has id 3, its own Child. The copy must point at the Child below the copy
    // and not at the original one.
    EXPECT_EQ(copy->GetComponent<Probe>()->target.Get(), copy->GetTransform().GetChild(0))
        << "inner reference remapped";
}

TEST_F(ContentDatabaseTest, SceneSavesCutShortLeaveNoTemporaryFilesForTheNextStart) {
    // The name of a temporary file carries the id of the process that was saving. A finished
    // process can't complete its save, so its files are leftovers.
    const std::string dead = std::to_string(test::IdOfAFinishedProcess());
    // The parent of the test process is still running, so its id stands for a save in progress,
    // whose file must be left alone.
    const std::string living = std::to_string(::getppid());
    for (const std::string& name : {"scenes/Main.json." + dead + ".tmp", "scenes/Area/Bit.json." + dead + ".tmp",
                                    "scenes/Main.json." + living + ".tmp"})
        content.Write(name, "{}");
    // Building a database is what clears the leftovers. The fixture's own db was built before
    // these files were written, so a second one is needed. The file in scenes/Area shows that
    // subfolders are searched too.
    ContentDatabase next(t.world, content.path);
    EXPECT_FALSE(std::filesystem::exists(content.path / ("scenes/Main.json." + dead + ".tmp")));
    EXPECT_FALSE(std::filesystem::exists(content.path / ("scenes/Area/Bit.json." + dead + ".tmp")));
    EXPECT_TRUE(std::filesystem::exists(content.path / ("scenes/Main.json." + living + ".tmp"))) << "still being saved";
    EXPECT_TRUE(std::filesystem::exists(content.path / "scenes/Main.json"));
}

TEST_F(ContentDatabaseTest, ASceneLoadedAgainIsReadAnewWhenItsFileChangedAndOtherwiseTheSame) {
    const std::string one = R"({"objects": [{"name": "Apple", "position": [1, 0, 0]}]})";
    // With equal sizes, a change can't be noticed by comparing file sizes alone.
    const std::string two = R"({"objects": [{"name": "Mango", "position": [2, 0, 0]}]})";  // same size
    const std::string bad = R"({"objects": [)";
    struct Step {
        const char* text;    // written before the load, or null to load the file as it stands
        // The steps build on each other: first read, unchanged file, changed file, broken file,
        // then a good file again. The last one shows that a failed read neither sticks nor brings
        // back Mango.
        const char* expect;  // the object the loaded scene holds, or null: not loaded
    } steps[] = {{one.c_str(), "Apple"},
                 {nullptr, "Apple"},
                 {two.c_str(), "Mango"},
                 {bad.c_str(), nullptr},
                 {one.c_str(), "Apple"}};
    for (const Step& s : steps) {
        if (s.text) content.Write("scenes/Again.json", s.text);
        t.world.LoadScene("Again");
        t.Frames(1);
        SCOPED_TRACE(s.text ? s.text : "unchanged");
        if (!s.expect) {
            EXPECT_FALSE(t.world.IsSceneLoaded("Again"));
            // Nothing was loaded, so there is nothing to unload.
            continue;
        }
        ASSERT_TRUE(t.world.IsSceneLoaded("Again"));
        EXPECT_NE(t.world.FindObject(s.expect), nullptr);
        // The scene must be gone before the next step, or the check that a broken file leaves it
        // unloaded would see the scene from the step before.
        t.world.UnloadScene("Again");
        t.Frames(1);
    }
}

TEST_F(ContentDatabaseTest, OddSceneNamesAndPathsAreErrorsNamingThemNotAborts) {
    std::filesystem::create_symlink("Loop.json", content.path / "scenes/Loop.json");
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {std::string(5000, 'n'), "File name too long"},
        {"Loop", (content.path / "scenes/Loop.json").string() + ": Too many levels of symbolic links"},
        {std::string("Ma\0in", 5), "scene name 'Ma\\x00in' holds a control character"},
    };
    for (const Case& c : cases) {
        t.log->entries.clear();
        t.world.LoadScene(c.name, LoadMode::Additive);
        t.Frames(1);
        EXPECT_EQ(t.world.GetScene(c.name), nullptr);
        ASSERT_EQ(t.log->entries.size(), 1u) << c.expected;
        EXPECT_NE(t.log->entries[0].text.find(c.expected), std::string::npos) << t.log->entries[0].text;
        EXPECT_EQ(t.log->entries[0].text.find('\0'), std::string::npos);
    }
}

TEST_F(ContentDatabaseTest, APathThatStepsOutAndBackInStaysInside) {
    std::string error;
    EXPECT_TRUE(db.Root().Resolve("settings/../settings/Tuning.json", error)) << error;
    EXPECT_NE(db.Load<Tuning>("settings/../settings/Tuning.json"), nullptr);
    // A path is judged by where its steps end up: a/b/../../../x.json goes two folders down and
    // three up, which ends one above the root, although a and b don't exist.
    for (const char* outside : {"../x.json", "settings/../../x.json", "a/b/../../../x.json"}) {
        error.clear();
        EXPECT_FALSE(db.Root().Resolve(outside, error)) << outside;
        EXPECT_NE(error.find("leaves the content folder"), std::string::npos) << outside;
    }
}
