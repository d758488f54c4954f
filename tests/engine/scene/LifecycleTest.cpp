/*
 * Checks the order in which a world runs the create, enable, first-frame, per-frame, disable and
 * destroy steps of its components. Small probe components append a tag and a step name to one
 * shared list; the tests change the world, run frames and compare the whole list, so an extra,
 * missing or swapped step fails. The list is a global, so the fixture clears it before each test,
 * and tests clear it again where earlier steps would get in the way. Steps that run inside a call
 * show up before the next frame, which is how immediate and deferred work are told apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace fc;

namespace {
// One list for all probes, in call order, so it also shows how the steps of different objects
// interleave.
std::vector<std::string> gSteps;

// Read by the initializer of Recorder::tag while a recorder is being built. It keeps its last
// value from test to test, so set it before making a recorder.
std::string gNextTag = "r";

struct Recorder : Component {
    FC_COMPONENT(Recorder)
    std::string tag = gNextTag;
    void OnCreate() override { gSteps.push_back(tag + ":create"); }
    void OnEnable() override { gSteps.push_back(tag + ":enable"); }
    void OnDisable() override { gSteps.push_back(tag + ":disable"); }
    void OnFirstFrame() override { gSteps.push_back(tag + ":first"); }
    void OnFrame() override { gSteps.push_back(tag + ":frame"); }
    void OnDestroyStep() override { gSteps.push_back(tag + ":destroy"); }
};

// The tag is handed over through the global because AddComponent runs the create and enable steps
// of an active object before it returns. Setting the tag on the returned pointer would log those
// two under the previous tag.
Recorder* AddRecorder(SceneObject* o, const std::string& tag) {
    gNextTag = tag;
    return o->AddComponent<Recorder>();
}

struct Spawner : Component {
    FC_COMPONENT(Spawner)
    bool spawned = false;
    void OnFrame() override {
        if (spawned) return;
        // Set before the object is made, so later frames return early and the log holds one "late"
        // object.
        spawned = true;
        SceneObject* o = GetWorld().CreateObject("late");
        AddRecorder(o, "late");
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { gSteps.clear(); }
    test::TestWorld t;
};
}  // namespace

TEST_F(Lifecycle, FirstFrameStepComesBeforeTheFirstPerFrameStep) {
    SceneObject* o = t.world.CreateObject("a");
    gSteps.clear();  // AddComponent below runs creation and enable at once
    AddRecorder(o, "a");
    EXPECT_EQ(gSteps, (std::vector<std::string>{"a:create", "a:enable"}));
    // Two frames: the first-frame step appears once, ahead of the first per-frame step, and the
    // second frame adds a per-frame step only.
    t.Frames(2);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"a:create", "a:enable", "a:first", "a:frame", "a:frame"}));
}

TEST_F(Lifecycle, AnObjectSpawnedDuringTheFrameWaitsForTheNext) {
    t.world.CreateObject("spawner")->AddComponent<Spawner>();
    // The create and enable steps of the new object run inside the spawner's own frame step, while
    // its first-frame and per-frame steps wait for the second frame.
    t.Frames(1);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"late:create", "late:enable"}));
    t.Frames(1);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"late:create", "late:enable", "late:first", "late:frame"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameWithChildren) {
    SceneObject* parent = t.world.CreateObject("parent");
    SceneObject* child = t.world.CreateObject("child", &parent->GetTransform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    t.Frames(1);
    gSteps.clear();
    // The reference turns false once the object is gone, so the child can be watched without
    // reading through a raw pointer that may dangle.
    Ref<SceneObject> childRef(child);
    // Only the parent is named; the child goes with it because it hangs under the parent's
    // transform.
    t.world.Destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    t.Frames(1);
    EXPECT_FALSE(childRef);
    // Disable steps of the whole tree first, then the destruction steps; the frame ran before.
    EXPECT_EQ(gSteps,
              (std::vector<std::string>{"p:frame", "c:frame", "p:disable", "c:disable", "p:destroy", "c:destroy"}));
}

TEST_F(Lifecycle, ImmediateDestructionRunsItsStepsAtOnce) {
    SceneObject* o = t.world.CreateObject("a");
    AddRecorder(o, "a");
    Ref<SceneObject> ref(o);
    gSteps.clear();
    // No frame follows, so the cleared reference and both steps must come from this call itself.
    t.world.DestroyImmediate(o);
    EXPECT_FALSE(ref);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST_F(Lifecycle, InactiveObjectsRunNoStepsUntilActivated) {
    SceneObject* o = t.world.CreateObject("a");
    o->SetActive(false);
    // Added to an inactive object, so even the create step is put off until the first activation.
    AddRecorder(o, "a");
    t.Frames(1);
    EXPECT_TRUE(gSteps.empty());
    o->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"a:create", "a:enable", "a:first", "a:frame"}));
    gSteps.clear();
    // A second round trip gives disable and enable without another create or first-frame step. No
    // frame runs here, so both steps come from the SetActive calls.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"a:disable", "a:enable"}));
}

TEST_F(Lifecycle, ADisabledComponentSkipsItsFirstFrameUntilEnabled) {
    SceneObject* o = t.world.CreateObject("a");
    Recorder* r = AddRecorder(o, "a");
    // The component has been enabled once but has not had a frame. The coming frame passes it by,
    // and its first-frame step is kept for the frame after it is enabled again.
    r->SetEnabled(false);
    t.Frames(1);
    r->SetEnabled(true);
    t.Frames(1);
    EXPECT_EQ(gSteps,
              (std::vector<std::string>{"a:create", "a:enable", "a:disable", "a:enable", "a:first", "a:frame"}));
}

TEST_F(Lifecycle, ADestroyedComponentReadsAsAbsent) {
    SceneObject* o = t.world.CreateObject("a");
    Recorder* r = AddRecorder(o, "a");
    Ref<Recorder> ref(r);
    // Here a single component is destroyed and its object stays, so the look-up on the object can
    // still be made.
    t.world.Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr) << "pending destruction is already invisible to look-ups";
    t.Frames(1);
    EXPECT_FALSE(ref);
}

namespace {
// Counts its enable steps in a field instead of logging them, so the shared list can stay empty
// while this component runs.
struct EditorSide : Component {
    FC_COMPONENT(EditorSide)
    bool RunsInEditMode() const override { return true; }
    int enables = 0;
    void OnEnable() override { ++enables; }
};
}  // namespace

TEST_F(Lifecycle, EditModeRunsOnlyTheStepsOfComponentsMadeForIt) {
    // Switched on before the components are added, because adding them would otherwise run their
    // create and enable steps at once.
    t.world.SetEditMode(true);
    SceneObject* o = t.world.CreateObject("a");
    AddRecorder(o, "a");
    auto* editor = o->AddComponent<EditorSide>();
    t.Frames(3);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(gSteps.empty()) << "no creation, enable, first-frame or per-frame step while editing";
    // One enable step from AddComponent and one from the reactivation make 2; the recorder beside
    // it went through the same changes silently.
    EXPECT_EQ(editor->enables, 2);
}

namespace {
struct Companion : Component {
    FC_COMPONENT(Companion)
    void OnEnable() override { gSteps.push_back("companion:enable"); }
};
// Declares a companion, like a particle system wanting its renderer.
struct Needy : Component {
    FC_COMPONENT(Needy)
    void AddCompanions(SceneObject& o) override {
        // The look-up keeps an object that already has a companion from getting a second one.
        if (!o.GetComponent<Companion>()) o.AddComponent<Companion>();
    }
};
// Its enable step makes a sibling under the same parent.
struct SiblingMaker : Component {
    FC_COMPONENT(SiblingMaker)
    void OnEnable() override {
        // Passing its own parent puts the new object into the very child list that is being walked
        // when the parent is activated.
        SceneObject* late = GetWorld().CreateObject("late", GetTransform().Parent());
        AddRecorder(late, "late");
    }
};
}  // namespace

TEST_F(Lifecycle, ALoadedObjectLackingACompanionGetsItAndEveryComponentComesToLifeOnce) {
    // The needy component is not the last one, so adding its companion grows the list mid-walk.
    Scene* scene = t.world.CreateScene("Loaded");
    SceneObject* o = scene->CreateObject("o");
    o->AddComponentRaw(std::make_unique<Needy>());
    for (const char* tag : {"a", "b"}) {
        // Set in each round, since the recorder takes its tag when make_unique builds it.
        gNextTag = tag;
        o->AddComponentRaw(std::make_unique<Recorder>());
    }
    t.world.BringToLife(*o);
    // The companion is enabled while the needy component is being handled, so it logs ahead of
    // recorders attached before it. A walk that met it again at the list's end would log a second
    // "companion:enable".
    EXPECT_EQ(gSteps, (std::vector<std::string>{"companion:enable", "a:create", "a:enable", "b:create", "b:enable"}));
    std::vector<Companion*> companions;
    o->GetComponents(companions);
    EXPECT_EQ(companions.size(), 1u);
}

TEST_F(Lifecycle, ActivatingAParentWhoseChildMakesASiblingEnablesEachChildOnce) {
    SceneObject* parent = t.world.CreateObject("parent");
    // Kept inactive while the tree is built, so no child runs a step before the one activation
    // under test.
    parent->SetActive(false);
    SceneObject* first = t.world.CreateObject("first", &parent->GetTransform());
    AddRecorder(first, "first");
    // Added after the recorder on the same object, so "first:enable" is logged before the sibling
    // is made.
    first->AddComponent<SiblingMaker>();
    AddRecorder(t.world.CreateObject("second", &parent->GetTransform()), "second");
    parent->SetActive(true);
    // The late sibling comes to life inside the enable step of the first child, hence its place
    // before "second". It is logged once although it has joined the parent's children by then.
    EXPECT_EQ(gSteps, (std::vector<std::string>{"first:create", "first:enable", "late:create", "late:enable",
                                                "second:create", "second:enable"}));
}

namespace {
// Destroys its own object from its enable step, the first time only.
struct SelfDestroyer : Component {
    FC_COMPONENT(SelfDestroyer)
    void OnCreate() override { gSteps.push_back("s:create"); }
    void OnEnable() override {
        gSteps.push_back("s:enable");
        // Destruction asked for here is deferred, so the object outlives this step; its disable
        // and destroy steps follow later.
        GetWorld().Destroy(&GetSceneObject());
    }
    void OnDisable() override { gSteps.push_back("s:disable"); }
    void OnFirstFrame() override { gSteps.push_back("s:first"); }
    void OnDestroyStep() override { gSteps.push_back("s:destroy"); }
};

// Spawns an object from its per-frame step and puts it away at once, as a pool does.
struct PoolFiller : Component {
    FC_COMPONENT(PoolFiller)
    Ref<SceneObject> spawned;
    void OnFrame() override {
        // The reference doubles as the "already done" flag: it is false until the first spawn and
        // stays true while the pooled object exists.
        if (spawned) return;
        SceneObject* o = GetWorld().CreateObject("pooled");
        AddRecorder(o, "p");
        o->SetActive(false);
        spawned = Ref<SceneObject>(o);
    }
};
}  // namespace

TEST_F(Lifecycle, EveryEnableStepIsPairedWithOneDisableStepWhateverThePathOutOfPlay) {
    // Each row takes the object or its recorder out of play by another route. The expected steps
    // must hold one disable for the enable that came before the act, and one more for each enable
    // step the act adds.
    struct Case {
        const char* what;
        std::function<void(World&, SceneObject&)> act;  // `o` carries a recorder "a" that has run a frame
        std::vector<std::string> expected;              // steps from the act to one frame after it
    };
    const Case cases[] = {
        {"destroyed, then deactivated and activated before the end of the frame",
         [](World& w, SceneObject& o) {
             w.Destroy(&o);
             o.SetActive(false);
             o.SetActive(true);
         },
         {"a:disable", "a:destroy"}},
        {"component destroyed, then disabled and enabled again",
         [](World& w, SceneObject& o) {
             Recorder* r = o.GetComponent<Recorder>();
             // The raw pointer stays usable for the next two calls because the component is
             // removed only later. Enabling it again must not log an enable step, as it is already
             // on its way out.
             w.Destroy(r);
             r->SetEnabled(false);
             r->SetEnabled(true);
         },
         {"a:disable", "a:destroy"}},
        {"deactivated, destroyed while inactive",
         [](World& w, SceneObject& o) {
             o.SetActive(false);
             w.Destroy(&o);
         },
         {"a:disable", "a:destroy"}},
        {"pooled: deactivated and activated twice",
         [](World&, SceneObject& o) {
             for (int i = 0; i < 2; ++i) {
                 o.SetActive(false);
                 o.SetActive(true);
             }
         },
         {"a:disable", "a:enable", "a:disable", "a:enable", "a:frame"}},
    };
    for (const Case& c : cases) {
        SceneObject* o = t.world.CreateObject("a");
        AddRecorder(o, "a");
        // This frame gets create, enable and first-frame out of the way, so after the clear only
        // the consequences of the act are logged.
        t.Frames(1);
        gSteps.clear();
        c.act(t.world, *o);
        t.Frames(1);
        EXPECT_EQ(gSteps, c.expected) << c.what;
        if (Ref<SceneObject> left(o); left) t.world.DestroyImmediate(o);
    }
}

TEST_F(Lifecycle, AnObjectDestroyedInItsOwnEnableStepNeverStartsAndStillGetsItsDisableAndDestructionSteps) {
    SceneObject* o = t.world.CreateObject("a");
    // Inactive while both components are added, so the self-destroyer's enable step runs during
    // the activation below, with the recorder still waiting behind it.
    o->SetActive(false);
    o->AddComponent<SelfDestroyer>();
    AddRecorder(o, "a");
    Ref<SceneObject> ref(o);
    o->SetActive(true);
    t.Frames(2);
    EXPECT_FALSE(ref);
    // The recorder after it sees an object already on its way out: no steps at all.
    EXPECT_EQ(gSteps, (std::vector<std::string>{"s:create", "s:enable", "s:disable", "s:destroy"}));
}

TEST_F(Lifecycle, AnObjectSpawnedAndPutAwayInTheSameFrameStartsOnlyOnceActivated) {
    PoolFiller* filler = t.world.CreateObject("pool")->AddComponent<PoolFiller>();
    // The object is spawned in the first frame and put away within it. Two more frames add
    // nothing, so an inactive object gets no late first-frame step.
    t.Frames(3);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"p:create", "p:enable", "p:disable"}));
    gSteps.clear();
    filler->spawned->SetActive(true);
    t.Frames(1);
    // No second create step, since that ran at the spawn; the first-frame step, never run so far,
    // comes now.
    EXPECT_EQ(gSteps, (std::vector<std::string>{"p:enable", "p:first", "p:frame"}));
}
