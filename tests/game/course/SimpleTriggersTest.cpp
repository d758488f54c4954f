// The triggers that need nothing but the base: the finish line, the jump pad, water and the two
// render-queue components around a mask volume.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/CourseFixture.h"
#include "game/course/FinishlineTrigger.h"
#include "game/course/IFinishFill.h"
#include "game/course/JumpTrigger.h"
#include "game/course/Mask3D.h"
#include "game/course/MaskableObject.h"

namespace coursetest {
namespace {

using Level::Triggers::FinishlineTrigger;

// Stands in for the finale's juice container.
class FillCounter : public fc::Component, public Level::Triggers::IFinishFill {
    FC_COMPONENT(FillCounter)
public:
    int fills = 0;
    void Fill() override { ++fills; }
};
// The type is registered by name so that level data can ask for a FillCounter like an ordinary
// component.
FC_REGISTER_COMPONENT(FillCounter);

// Counts log entries, not occurrences: an entry holding the text twice counts once.
int Count(const fc::test::TestWorld& tw, const std::string& text) {
    int n = 0;
    for (const fc::LogEntry& e : tw.log->entries)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

class FinishLine : public Course {
protected:
    // The line finds its landing spot by id 1. Without the blender, none of the objects listed
    // here implements IFinishFill.
    void LoadLine(bool withBlender) {
        std::vector<Json> objects = {
            Obj("Landing", {0, 0, 30}, Json::array()),
            Obj("Finish", {0, 0, 10}, {{{"type", "FinishlineTrigger"}, {"target", 1}, {"duration", 1}, {"power", 4}}})};
        objects[0]["id"] = 1;
        if (withBlender) objects.push_back(Obj("Blender", {0, 0, 40}, {{{"type", "FillCounter"}}}));
        Load(objects);
        EventManager::OnCompleted.Add([this] { ++completed; });
    }
    int completed = 0;
};

TEST_F(FinishLine, TwoFruitsCrossingInOneStepBothJumpButCompleteTheLevelAndFillTheBlenderOnce) {
    LoadLine(true);
    fc::SceneObject* a = Body("A", {-0.5f, 0, 0});
    fc::SceneObject* b = Body("B", {0.5f, 0, 0});
    // This step lets both bodies be seen outside the trigger. They are then moved together before
    // the next step, so both entries fall in one physics step, the case where a second completion
    // could slip through.
    Step();
    a->GetTransform().SetPosition({-0.5f, 0, 10});
    b->GetTransform().SetPosition({0.5f, 0, 10});
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Get<FillCounter>("Blender")->fills, 1);
    EXPECT_TRUE(Get<FinishlineTrigger>("Finish")->ChangedState());

    // InBack holds back first, then the arc is high in the air; at the end both stand on the spot.
    Seconds(0.9);
    EXPECT_GT(a->GetTransform().Position().y, 3.0f);
    // 0.9 + 0.2 = 1.1 s, past the duration of 1. Both end at X 0 although they started at -0.5 and
    // 0.5: the target's position is used as it is, with no offset kept.
    Seconds(0.2);
    EXPECT_TRUE(fc::NearlyEqual(a->GetTransform().Position(), {0, 0, 30}, 1e-3f));
    EXPECT_TRUE(fc::NearlyEqual(b->GetTransform().Position(), {0, 0, 30}, 1e-3f));

    // A later crossing still jumps but completes nothing more.
    fc::SceneObject* c = Body("C", {0, 0, 0});
    Step();
    MoveInto(c, {0, 0, 10});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Get<FillCounter>("Blender")->fills, 1);
}

TEST_F(FinishLine, WithoutABlenderTheLevelStillCompletes) {
    LoadLine(false);
    // The body is created inside the trigger, and a single step is enough to report it as an
    // entry.
    Body("A", {0, 0, 10});
    Step();
    EXPECT_EQ(completed, 1);
}

TEST_F(FinishLine, WithoutATargetItWarnsAndDoesNothingElse) {
    Load({Obj("Finish", {0, 0, 10}, {{{"type", "FinishlineTrigger"}}})});
    EventManager::OnCompleted.Add([this] { ++completed; });
    fc::SceneObject* a = Body("A", {0, 0, 10});
    // Five steps with the body staying inside must still give one warning, not one for each step.
    Step(5);
    EXPECT_EQ(Count(tw, "[FinishlineTrigger] missing jumpTarget reference"), 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Get<FinishlineTrigger>("Finish")->ChangedState());
    EXPECT_TRUE(fc::NearlyEqual(a->GetTransform().Position(), {0, 0, 10}));
}

TEST_F(Course, AJumpPadThrowsEachFruitOntoItsTargetAfterItsDelayAndWithoutATargetDoesNothing) {
    std::vector<Json> objects = {
        Obj("Spot", {2, 1, 20}, Json::array()),
        Obj("Pad", {0, 0, 10}, {{{"type", "JumpTrigger"}, {"target", 7}, {"delay", 0.5}, {"duration", 1}}}),
        Obj("Dud", {0, 0, 50}, {{{"type", "JumpTrigger"}}})};
    // The id is set afterwards on the first entry, so Spot has to stay first in the list for the
    // pad's target 7 to find it.
    objects[0]["id"] = 7;
    Load(objects);
    fc::SceneObject* a = Body("A", {0, 0, 10});
    fc::SceneObject* b = Body("B", {0, 0, 50});
    Step();
    Seconds(0.4);
    EXPECT_TRUE(fc::NearlyEqual(a->GetTransform().Position(), {0, 0, 10}));  // still waiting
    // 0.4 + 1.2 = 1.6 s, past the delay of 0.5 and the flight of 1.
    Seconds(1.2);
    EXPECT_TRUE(fc::NearlyEqual(a->GetTransform().Position(), {2, 1, 20}, 1e-3f));
    EXPECT_TRUE(fc::NearlyEqual(b->GetTransform().Position(), {0, 0, 50}));
}

TEST_F(Course, WaterTakesEveryTaggedBodyAtTheEndOfTheFrameAndLeavesOthers) {
    Load({Obj("Water", {0, -1, 10},
              {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 1, 4}}}, {{"type", "WaterTrigger"}}})});
    // A Ref turns false once its object is destroyed, which a plain pointer could not show. The
    // crate lies in the water too, X 1 within a half width of 2, so only its tag saves it.
    fc::Ref<fc::SceneObject> fruit = Body("Apple", {0, -1, 10});
    fc::Ref<fc::SceneObject> crate = Body("Crate", {1, -1, 10}, "Untagged");
    Step();
    EXPECT_FALSE(fruit);
    EXPECT_TRUE(crate);
}

TEST_F(Course, AMaskSetsTheQueueOfGroundPiecesThatEnterItOnTheirOwnMaterialsOnly) {
    // The three pieces share one material file, so a queue written to the shared material would
    // show on all of them and in the last check.
    Write("materials/Board.json", Json{{"type", "Material"}});
    auto piece = [](const std::string& name, fc::Vec3 p, const char* layer) {
        Json o = Obj(name, p,
                     {{{"type", "MeshRenderer"}, {"mesh", "cube"}, {"materials", {"materials/Board.json"}}},
                      {{"type", "Rigidbody"}, {"isKinematic", true}},
                      {{"type", "BoxCollider"}}});
        o["layer"] = layer;
        return o;
    };
    Load({Obj("Mask", {0, 0, 10}, {{{"type", "BoxCollider"}, {"isTrigger", true}}, {{"type", "Mask3D"}}}),
          piece("Ground Piece", {0, 0, 0}, "Ground"), piece("Prop", {0, 0, -20}, "Default"),
          piece("Still Piece", {5, 0, 0}, "Ground")});
    // Prop enters the mask but is on the wrong layer, while Still Piece has the right layer but
    // never enters. Each of them lacks one of the two conditions that Ground Piece meets.
    Find("Ground Piece")->GetTransform().SetPosition({0, 0, 10});
    Find("Prop")->GetTransform().SetPosition({0.2f, 0, 10});
    Step();
    auto queue = [&](const char* name) { return Get<fc::MeshRenderer>(name)->DrawnMaterial()->RenderQueue(); };
    EXPECT_EQ(queue("Ground Piece"), 2999);
    EXPECT_EQ(queue("Prop"), fc::Material::kDefaultQueue);
    EXPECT_EQ(queue("Still Piece"), fc::Material::kDefaultQueue);
    EXPECT_EQ(db->Load<fc::Material>("materials/Board.json")->RenderQueue(), fc::Material::kDefaultQueue);
}

TEST_F(Course, AMaskableObjectTakesItsOwnRendererWhenNoneIsSetAndLeavesTheSharedMaterial) {
    Write("materials/Board.json", Json{{"type", "Material"}});
    Json renderer = {{"type", "MeshRenderer"}, {"mesh", "cube"}, {"materials", {"materials/Board.json"}}};
    Json other = Obj("Other", {3, 0, 0}, {renderer});
    other["id"] = 4;
    Load({Obj("Hidden", {0, 0, 0}, {renderer, {{"type", "MaskableObject"}}}), other,
          Obj("Pointer", {6, 0, 0},
              {renderer, {{"type", "MaskableObject"}, {"renderQueue", 3100}, {"meshRenderer", 4}}})});
    Step();
    // 3002 is used when the data names no queue.
    EXPECT_EQ(Get<fc::MeshRenderer>("Hidden")->DrawnMaterial()->RenderQueue(), 3002);
    EXPECT_EQ(Get<fc::MeshRenderer>("Other")->DrawnMaterial()->RenderQueue(), 3100);
    // Pointer has a renderer of its own, but the one set in meshRenderer wins, so its own keeps
    // the default queue.
    EXPECT_EQ(Get<fc::MeshRenderer>("Pointer")->DrawnMaterial()->RenderQueue(), fc::Material::kDefaultQueue);
    EXPECT_EQ(db->Load<fc::Material>("materials/Board.json")->RenderQueue(), fc::Material::kDefaultQueue);
}

}  // namespace
}  // namespace coursetest
