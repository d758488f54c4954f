// The character group: the rows its generator lays out, the controller's callbacks gated by
// canMove, its steering step, the crowd's measured edges, the side detectors and the small
// movement components; and strangers recruited into either crowd, listed with the blender.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/Random.h"
#include "engine/data/ObjectTreeCopier.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/CharacterGroupInteraction.h"
#include "game/characters/ICharacterRegister.h"
#include "game/crowd/BoundsDetector.h"
#include "game/crowd/CharacterGroupGenerator.h"
#include "game/crowd/CrowdFixture.h"
#include "game/crowd/GroupMember.h"
#include "game/crowd/PlayerBounds.h"
#include "game/crowd/PlayerCharacterGroup.h"
#include "game/crowd/PlayerCharacterGroupController.h"
#include "game/crowd/PlayerCharacterGroupEncapsulation.h"
#include "game/crowd/TransformConstraints.h"
#include "game/crowd/TransformFollowTarget.h"

namespace crowdtest {
namespace {

using Player::Group::BoundsDetector;
using Player::Group::BoundSide;
using Player::Group::CharacterGroupGenerator;
using Player::Group::GroupOrigin;
using Player::Group::PlayerBounds;
using Player::Group::PlayerCharacterGroup;
using Player::Group::PlayerCharacterGroupController;
using Player::Group::PlayerCharacterGroupEncapsulation;

// ---- Generator rows --------------------------------------------------------------------------

struct RowCase {
    const char* name;
    GroupOrigin origin;
    int count;
    // Expected local X of the members in child order. Its size is also the expected number of
    // members and may be below count.
    std::vector<float> xs;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class GeneratorRow : public CrowdLevel, public ::testing::WithParamInterface<RowCase> {};

TEST_P(GeneratorRow, LaysOutTheRowFromItsOriginWithinTheWidth) {
    const RowCase& c = GetParam();
    // The row starts with two children of its own, which the generator has to clear even when it
    // adds no members.
    Json generator = {{"name", "Strangers"},
                      {"position", {0, 0, 30}},
                      {"components",
                       {{{"type", "CharacterGroupGenerator"},
                         {"templates", {"templates/Orange.json", "templates/Strawberry.json"}},
                         {"origin", Json(c.origin == GroupOrigin::Left    ? "Left"
                                         : c.origin == GroupOrigin::Right ? "Right"
                                                                          : "Center")},
                         {"count", c.count}}}},
                      {"children", {{{"name", "Old Row"}}, {{"name", "Older Row"}}}}};
    StartLevel({}, {generator});
    fc::Transform& row = tw.world.FindObject("Level:Strangers")->GetTransform();
    ASSERT_EQ(row.ChildCount(), c.xs.size());  // the old children are gone
    for (size_t i = 0; i < c.xs.size(); ++i) {
        const fc::Transform* member = row.GetChild(static_cast<int>(i));
        EXPECT_NEAR(member->LocalPosition().x, c.xs[i], 1e-4) << i;
        EXPECT_NEAR(member->LocalPosition().y, 1, 1e-4) << i;
        EXPECT_NEAR(member->LocalPosition().z, 0, 1e-4) << i;
        const auto* character = member->GetSceneObject().GetComponent<GameCharacter>();
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->Type(), Characters::CharacterType::Stranger);  // waiting to be picked up
    }
}

INSTANTIATE_TEST_SUITE_P(
    CharacterGroupGenerator, GeneratorRow,
    ::testing::Values(
        RowCase{"Left", GroupOrigin::Left, 8, {-4, -2.5f, -1, 0.5f, 2, 3.5f, 5, 6.5f}},
        RowCase{"Right", GroupOrigin::Right, 8, {4, 2.5f, 1, -0.5f, -2, -3.5f, -5, -6.5f}},
        RowCase{"Center", GroupOrigin::Center, 8, {0, -1.5f, 1.5f, -3, 3, -4.5f, 4.5f, -6}},
        RowCase{"LeftStopsAtTheFarSide", GroupOrigin::Left, 20, {-4, -2.5f, -1, 0.5f, 2, 3.5f, 5, 6.5f, 8}},
        RowCase{"RightStopsAtTheFarSide", GroupOrigin::Right, 20, {4, 2.5f, 1, -0.5f, -2, -3.5f, -5, -6.5f, -8}},
        RowCase{"CenterMayEndOneMoveBeyond",
                GroupOrigin::Center,
                20,
                {0, -1.5f, 1.5f, -3, 3, -4.5f, 4.5f, -6, 6, -7.5f, 7.5f, -9}},
        RowCase{"NoneStillClears", GroupOrigin::Left, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterGroupGeneratorRow, ARowWithoutSpacingStillStopsAtItsLimit) {
    // Spacing 0 never reaches the far side: only the member limit ends the row.
    EXPECT_EQ(CharacterGroupGenerator::RowPositions(GroupOrigin::Left, 1000000, 8, 0).size(),
              static_cast<size_t>(CharacterGroupGenerator::kMaxMembers));
    EXPECT_EQ(CharacterGroupGenerator::RowPositions(GroupOrigin::Center, 1000000, 8, 0).size(),
              static_cast<size_t>(CharacterGroupGenerator::kMaxMembers));
    // A negative spacing must neither cut the row short nor make it run on: five asked, five
    // given.
    EXPECT_EQ(CharacterGroupGenerator::RowPositions(GroupOrigin::Right, 5, 8, -1.5f).size(), 5u);
}

TEST(CharacterGroupGeneratorRandom, ARandomRowHasOneToFourMembersAndAnyOrigin) {
    std::set<int> counts;
    std::set<GroupOrigin> origins;
    // Two hundred fixed seeds make it practically certain that each count and each origin turns
    // up, and keep the draws the same from run to run.
    for (int seed = 1; seed <= 200; ++seed) {
        fc::Random::Main().Seed(static_cast<uint32_t>(seed));
        fc::test::TestWorld tw;
        // Adapts ObjectTreeCopier to the interface the world asks for; the generator needs a
        // copier in the world to clone its template.
        struct Copier : fc::ObjectCopier {
            fc::SceneObject* Copy(const fc::SceneObject& o, fc::Scene& s, fc::Transform* p) override {
                return c.Copy(o, s, p);
            }
            fc::ObjectTreeCopier c;
        } copier;
        tw.world.SetObjectCopier(&copier);
        fc::SceneObject* stranger = tw.world.CreateObject("Stranger");
        auto* generator = tw.world.CreateObject("Row")->AddComponent<CharacterGroupGenerator>();
        generator->SetTemplates({stranger});
        // The upper bound is exclusive: 1 and 5 give 1 to 4 members.
        generator->SetRandom(1, 5);
        tw.Frames(1);
        counts.insert(generator->GetTransform().ChildCount());
        origins.insert(generator->Origin());
    }
    // Comparing whole sets also fails on a stray 0 or 5. The three origins are Left, Right and
    // Center.
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(origins.size(), 3u);
}

// ---- Controller and its members ---------------------------------------------------------------

// A fruit that counts what the controller makes it do.
class CountingFruit : public Characters::GameCharacter {
    FC_COMPONENT(CountingFruit)
public:
    int runs = 0, stops = 0, jumps = 0;
    float lastRate = 0;
    // None of these overrides calls the base, so a call is recorded and has no other effect on the
    // fruit.
    void Run() override { ++runs; }
    void StopRunning() override { ++stops; }
    void JumpTransform() override { ++jumps; }
    void Rotate(float rate) override { lastRate = rate; }
};
FC_REGISTER_COMPONENT(CountingFruit);

// Puts the crowd together by hand, on top of a started level, so that a test can call the
// controller directly and read the outcome from two counting fruits.
class CharacterGroupRig : public CrowdLevel {
protected:
    // Player / {Target, Left, Right, Group / first fruit}; the group steers `Target`.
    void Build(float memberSpread = 0, bool markers = true) {
        StartLevel();
        fc::World& w = tw.world;
        root = w.CreateObject("Character Crowd");
        target = &w.CreateObject("Target", &root->GetTransform())->GetTransform();
        left = &w.CreateObject("Left", &root->GetTransform())->GetTransform();
        right = &w.CreateObject("Right", &root->GetTransform())->GetTransform();
        group = w.CreateObject("Group", &root->GetTransform());
        // The first fruit sits below the group and is picked up when the group starts. The second
        // hangs under another object, so it stays out until a test adds it.
        first = MakeFruit(group, {-memberSpread, 0, 0});
        second = MakeFruit(w.CreateObject("Elsewhere"), {memberSpread, 0, 0});
        controller = group->AddComponent<PlayerCharacterGroupController>();
        controller->SetReferences(markers ? left : nullptr, markers ? right : nullptr, target, &group->GetTransform());
        characterGroup = group->AddComponent<PlayerCharacterGroup>();
        // One frame lets the new components start before a test uses them.
        tw.Frames(1);
    }
    CountingFruit* MakeFruit(fc::SceneObject* parent, fc::Vec3 local) {
        fc::SceneObject* o = tw.world.CreateObject("Fruit", &parent->GetTransform());
        o->GetTransform().SetLocalPosition(local);
        return o->AddComponent<CountingFruit>();
    }

    fc::SceneObject* root = nullptr;
    fc::SceneObject* group = nullptr;
    fc::Transform *target = nullptr, *left = nullptr, *right = nullptr;
    CountingFruit *first = nullptr, *second = nullptr;
    PlayerCharacterGroupController* controller = nullptr;
    PlayerCharacterGroup* characterGroup = nullptr;
};

TEST_F(CharacterGroupRig, StartsWithTheCharacterBelowItAndEachMemberIsSubscribedOnce) {
    Build();
    ASSERT_EQ(characterGroup->Count(), 1);
    EXPECT_EQ(characterGroup->Characters()[0].Get(), first);
    EXPECT_NE(group->GetComponent<PlayerCharacterGroupEncapsulation>(), nullptr);  // its companion
    // A repeated member and a null are ignored: the count goes from 1 to 2, not 4.
    characterGroup->Add(second);
    characterGroup->Add(second);
    characterGroup->Add(nullptr);
    EXPECT_EQ(characterGroup->Count(), 2);
    controller->StartMoving();
    EXPECT_EQ(first->runs, 1);
    // Had the second Add subscribed the fruit again, this would be 2.
    EXPECT_EQ(second->runs, 1);
    characterGroup->Remove(second);
    characterGroup->Remove(nullptr);
    controller->Run();
    EXPECT_EQ(first->runs, 2);
    EXPECT_EQ(second->runs, 1);
    EXPECT_EQ(characterGroup->Count(), 1);

    characterGroup->OnTransitionToEnd();
    EXPECT_FALSE(first->Killable());
}

TEST_F(CharacterGroupRig, RunAndJumpWaitForCanMoveButStopRunningAlwaysReachesTheMembers) {
    Build();
    // Right after Build canMove is false, so these three calls must leave no trace in the fruit.
    controller->Run();
    controller->Jump();
    controller->OnHorizontalInput(1);
    EXPECT_EQ(first->runs + first->jumps, 0);
    EXPECT_EQ(first->lastRate, 0);
    controller->StopRunning();
    EXPECT_EQ(first->stops, 1);

    controller->StartMoving();
    controller->Run();
    controller->Jump();
    // One run comes from StartMoving itself, the other from the call after it.
    EXPECT_EQ(first->runs, 2);
    EXPECT_EQ(first->jumps, 1);
    controller->StopMoving();
    EXPECT_FALSE(controller->CanMove());
    EXPECT_EQ(first->stops, 2);
    controller->Jump();
    EXPECT_EQ(first->jumps, 1);
}

TEST_F(CharacterGroupRig, AtSixtyFramesASecondFullInputMovesTheTargetHalfAUnitAFrameUpToTheEdge) {
    Build();
    controller->StartMoving();
    tw.Frames(1);  // the band is measured: one fruit, [-3.2, 3.2]
    EXPECT_NEAR(controller->ClampRange().x, -3.2f, 1e-5);
    EXPECT_NEAR(controller->ClampRange().y, 3.2f, 1e-5);
    // A step of 0.5 in a frame of 1/60 s means 30 units a second at full input. The frame time
    // does not change between calls, so several calls within one frame each add their own step.
    controller->OnHorizontalInput(1);
    EXPECT_NEAR(controller->AddedLocalX(), 0.5f, 1e-5);
    EXPECT_NEAR(target->LocalPosition().x, 0.5f, 1e-5);
    EXPECT_EQ(first->lastRate, 1);
    controller->OnHorizontalInput(1);
    EXPECT_NEAR(target->LocalPosition().x, 1.0f, 1e-5);
    // Ten more steps would lead to 1.0 + 5.0 = 6.0, so the band's edge stops the target at 3.2.
    for (int i = 0; i < 10; ++i) controller->OnHorizontalInput(1);
    EXPECT_NEAR(target->LocalPosition().x, 3.2f, 1e-5);
    // Half input is 0.25 a call; 40 calls would lead to 3.2 - 10 = -6.8, past the other edge at
    // -3.2.
    for (int i = 0; i < 40; ++i) controller->OnHorizontalInput(-0.5f);
    EXPECT_NEAR(target->LocalPosition().x, -3.2f, 1e-5);
}

TEST_F(CharacterGroupRig, AWiderCrowdGetsANarrowerBandAndItsEdgesOnOppositeCorners) {
    Build(1.0f);
    // The second fruit is moved under the group before it is added, and placed further along Z so
    // that the crowd has depth as well as width.
    second->GetTransform().SetParent(&group->GetTransform(), false);
    second->GetTransform().SetLocalPosition({1, 0, 2});
    characterGroup->Add(second);
    tw.Frames(2);  // the controller reads the edges of the encapsulation's latest step
    auto* shape = group->GetComponent<PlayerCharacterGroupEncapsulation>();
    // The fruits stand at (-1, 0, 0) and (1, 0, 2), so the middle is (0, 0, 1). Left takes the
    // smallest X with the largest Z, Right the largest X with the smallest Z.
    EXPECT_TRUE(fc::NearlyEqual(shape->Bounds().center, {0, 0, 1}));
    EXPECT_TRUE(fc::NearlyEqual(shape->Left(), {-1, 1, 2}));
    EXPECT_TRUE(fc::NearlyEqual(shape->Right(), {1, 1, 0}));
    // The band shrinks by how far the crowd reaches to each side: -3.2 + 1 = -2.2 on the left and
    // 3.2 - 1 = 2.2 on the right, so it is the outermost fruit and not the target that stops at
    // the edge.
    EXPECT_NEAR(controller->ClampRange().x, 1 - 3.2f, 1e-5);
    EXPECT_NEAR(controller->ClampRange().y, 3.2f - 1, 1e-5);
    fc::Gizmos gizmos;
    shape->OnEditorDraw(gizmos);
    EXPECT_EQ(gizmos.shapes.size(), 2u);
}

TEST_F(CharacterGroupRig, WithoutEdgeMarkersTheBandStaysShutAtTheMiddle) {
    Build(0, false);
    controller->StartMoving();
    tw.Frames(1);
    // The band has no width here, so an input that would otherwise move the target by 0.5 is
    // clamped to 0.
    controller->OnHorizontalInput(1);
    EXPECT_NEAR(target->LocalPosition().x, 0, 1e-6);
}

// ---- Side detectors and movement components --------------------------------------------------

TEST_F(CharacterGroupRig, ADetectorReportsOnlyItsOwnSideAndForgetsItOnTheNextEntry) {
    Build();
    // No side is set on the detector, so it watches the left one, as the two entries below show.
    auto* detector = tw.world.CreateObject("Left Detector")->AddComponent<BoundsDetector>();
    auto edge = [&](const char* name, BoundSide side) {
        fc::SceneObject* o = tw.world.CreateObject(name);
        auto* box = o->AddComponent<fc::BoxCollider>();
        o->AddComponent<PlayerBounds>()->SetSide(side);
        return box;
    };
    fc::BoxCollider* leftEdge = edge("Left Edge", BoundSide::Left);
    fc::BoxCollider* rightEdge = edge("Right Edge", BoundSide::Right);
    fc::BoxCollider* crate = tw.world.CreateObject("Crate")->AddComponent<fc::BoxCollider>();
    // The entries are handed in directly, so neither positions nor a physics step matter here.
    detector->OnTriggerEntry(*rightEdge);
    EXPECT_FALSE(detector->Intersecting());
    detector->OnTriggerEntry(*leftEdge);
    EXPECT_TRUE(detector->Intersecting());
    // A crate has no PlayerBounds, yet its entry clears the flag: the flag reflects the latest
    // entry alone.
    detector->OnTriggerEntry(*crate);
    EXPECT_FALSE(detector->Intersecting());
    detector->SetPosition({1, 2, 3});
    EXPECT_TRUE(fc::NearlyEqual(detector->GetTransform().Position(), {1, 2, 3}));
}

TEST_F(CharacterGroupRig, TheConstraintHoldsWorldXWithinItsWidthAndTheFollowerEasesToItsTarget) {
    Build();
    fc::SceneObject* runner = tw.world.CreateObject("Runner");
    auto* constraint = runner->AddComponent<Player::Group::TransformConstraints>();
    // Only X is held, at 4 on this side and at -4 on the other; Y 2 and Z 3 pass through.
    runner->GetTransform().SetPosition({7, 2, 3});
    tw.Frames(1);
    EXPECT_TRUE(fc::NearlyEqual(runner->GetTransform().Position(), {4, 2, 3}));
    runner->GetTransform().SetPosition({-9, 0, 0});
    tw.Frames(1);
    EXPECT_NEAR(runner->GetTransform().Position().x, -4, 1e-6);
    EXPECT_EQ(constraint->Clamp(2.5f), 2.5f);

    fc::SceneObject* follower = tw.world.CreateObject("Follower");
    auto* follow = follower->AddComponent<Player::Group::TransformFollowTarget>();
    follow->SetTarget(target);
    target->SetPosition({6, 0, 12});
    tw.Frames(1);  // 10 x 1/60 of the way
    // From the origin, a sixth of the way to (6, 0, 12) is (1, 0, 2).
    EXPECT_TRUE(fc::NearlyEqual(follower->GetTransform().Position(), fc::Vec3{6, 0, 12} * (10.0f / 60.0f)));
    // 10 x 0.5 = 5 would overshoot the target if the share of the way were not limited to 1.
    tw.Frames(1, 0.5f);  // a long frame goes the whole way, no further
    EXPECT_TRUE(fc::NearlyEqual(follower->GetTransform().Position(), {6, 0, 12}));
}

// ---- Recruits --------------------------------------------------------------------------------

// Stands in for the level's blender.
class JuiceList : public fc::Component, public Characters::ICharacterRegister {
    FC_COMPONENT(JuiceList)
public:
    std::vector<GameCharacter*> listed;
    // Registers itself as the list the characters report to, so it has to exist before a stranger
    // joins.
    void OnCreate() override { Register(*this); }
    void ModifyCharacterList(GameCharacter* c, bool add) override {
        // Adding a character twice or removing an absent one changes nothing, so a test can
        // compare the whole list.
        auto it = std::find(listed.begin(), listed.end(), c);
        if (add && it == listed.end()) listed.push_back(c);
        if (!add && it != listed.end()) listed.erase(it);
    }
};
FC_REGISTER_COMPONENT(JuiceList);

TEST_F(CharacterGroupRig, AStrangerBroughtInByAMemberJoinsTheGroupAndTheBlenderUntilItDies) {
    Build();
    auto* juice = tw.world.CreateObject("Blender")->AddComponent<JuiceList>();
    fc::SceneObject* t = db->LoadTemplate("templates/Orange.json");
    auto* stranger = tw.world.Instantiate(*t, {3, 0, 20}, fc::Quat::Identity())->GetComponent<GameCharacter>();
    tw.Frames(1);
    ASSERT_NE(stranger->GetComponent<Characters::CharacterGroupInteraction>(), nullptr);  // every character has one

    // A single JoinGroup has to reach both the group and the blender's list, with no frame in
    // between.
    stranger->JoinGroup(&group->GetTransform());
    EXPECT_EQ(characterGroup->Count(), 2);
    EXPECT_EQ(juice->listed, (std::vector<GameCharacter*>{stranger}));
    controller->StartMoving();
    EXPECT_EQ(first->runs, 1);

    stranger->Kill();
    // Checked right after Kill: the list lets go of the stranger without waiting for a frame.
    EXPECT_TRUE(juice->listed.empty());
}

TEST_F(CharacterGroupRig, AStrangerBroughtIntoTheFruitGroupIsCountedWeighedAndArrangedAsItsKind) {
    Build();
    Start();
    fc::SceneObject* t = db->LoadTemplate("templates/Pineapple.json");
    auto* stranger = tw.world.Instantiate(*t, {3, 0, 20}, fc::Quat::Identity())->GetComponent<GameCharacter>();
    tw.Frames(1);
    // The kind can be read before the stranger has joined, so it does not depend on membership in
    // the group.
    EXPECT_EQ(Group()->KindOf(*stranger), FruitType::Pineapple);

    GameCharacter* apple = Group()->Fruits()[0].Get();
    stranger->JoinGroup(apple->GetTransform().Parent());
    stranger->JoinGroup(apple->GetTransform().Parent());  // once only
    // The counts are kept by kind: one apple and one pineapple, still one after the second
    // JoinGroup.
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 1, 0, 0}));
    // 0.25 for the apple and 0.6 for the pineapple. After the stranger's death the apple's 0.25 is
    // left.
    EXPECT_NEAR(Group()->TotalWeight(), 0.85f, 1e-5);
    EXPECT_EQ(stranger->PositionIndex(), 1);
    EXPECT_TRUE(stranger->StartedRunning());
    ASSERT_NE(stranger->GetComponent<Player::Group::GroupMember>(), nullptr);

    stranger->Kill();
    tw.Frames(1);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_NEAR(Group()->TotalWeight(), 0.25f, 1e-5);
}

}  // namespace
}  // namespace crowdtest
