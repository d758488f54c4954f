// One fruit character: its type and state with their names and layers, its run and stop
// animation from its own ground contact, the hop and the fall, the sideways look, the ground
// probe and the pick-up sphere of a fruit waiting on the track.
#include "game/characters/GameCharacter.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/AnimationStateMachine.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterBodyMotion.h"
#include "game/characters/CharacterShadow.h"
#include "game/characters/CharacterStandByTrigger.h"
#include "game/characters/GroundChecker.h"
#include "game/crowd/CrowdFixture.h"

namespace crowdtest {
namespace {

using Characters::CharacterState;
using Characters::CharacterType;
using Characters::GroundChecker;

// Places single fruits in the crowd level, beside the group the level already has. StartLevel must
// come before Spawn.
class Character : public CrowdLevel {
protected:
    // A new apple under `parent` (the scene root when null), its first frame run.
    GameCharacter* Spawn(fc::Transform* parent, fc::Vec3 at = {0, 0, 20}) {
        fc::SceneObject* t = db->LoadTemplate("templates/Apple.json");
        fc::SceneObject* o = tw.world.Instantiate(*t, at, fc::Quat::Identity(), parent);
        // Lets the new character get through its first frame, so its type, name and layer are
        // settled when the test looks. The pointer returned belongs to the world.
        tw.Frames(1);
        return o->GetComponent<GameCharacter>();
    }
    fc::Transform* PlayerTransform() const { return &tw.world.FindObject("Level:Player")->GetTransform(); }
    // A running total of how often the parameter was set since the character appeared. It tells
    // one firing from a repeated one, which the current animation state could not.
    static int Fired(GameCharacter* c, const char* parameter) { return c->Animator()->Machine()->SetCount(parameter); }
};

// The two fruits come from the same template and differ just in their parent, so the type must
// come from finding a player above.
TEST_F(Character, TheTypeComesFromAPlayerAboveAndNamesAndLayersTheCharacter) {
    StartLevel();
    GameCharacter* ally = Spawn(PlayerTransform());
    GameCharacter* stranger = Spawn(nullptr);
    EXPECT_EQ(ally->Type(), CharacterType::Ally);
    EXPECT_EQ(ally->GetSceneObject().Name(), "Apple(Ally)");
    EXPECT_EQ(ally->GetSceneObject().Layer(), fc::LayerMask::NameToLayer("Ally"));
    EXPECT_EQ(stranger->Type(), CharacterType::Stranger);
    EXPECT_EQ(stranger->GetSceneObject().Name(), "Apple(Stranger)");
    EXPECT_EQ(stranger->GetSceneObject().Layer(), fc::LayerMask::NameToLayer("Stranger"));
}

TEST_F(Character, CollectingTurnsOnlyAStrangerIntoARunningAlly) {
    StartLevel();
    GameCharacter* ally = Spawn(PlayerTransform());
    GameCharacter* stranger = Spawn(nullptr);
    std::vector<CharacterType> changes;
    for (GameCharacter* c : {ally, stranger})
        c->OnCharacterTypeChanged.Add([&](CharacterType t) { changes.push_back(t); });

    // An ally is already in the crowd, so collecting it raises no event, fires no animation and
    // does not lengthen its name.
    ally->Collect();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Fired(ally, "Run"), 0);
    EXPECT_EQ(ally->GetSceneObject().Name(), "Apple(Ally)");

    stranger->Collect();
    EXPECT_EQ(changes, (std::vector<CharacterType>{CharacterType::Ally}));
    // The new type is appended to the current name, so the earlier one stays readable in front of
    // it.
    EXPECT_EQ(stranger->GetSceneObject().Name(), "Apple(Stranger)(Ally)");
    EXPECT_EQ(stranger->GetSceneObject().Layer(), fc::LayerMask::NameToLayer("Ally"));
    EXPECT_EQ(Fired(stranger, "Run"), 1);
}

TEST_F(Character, KillRaisesDeadBeforeDieOnceAndTheEnableStepRaisesAlive) {
    StartLevel();
    GameCharacter* c = Spawn(nullptr);
    std::vector<std::string> seen;
    // Both events write to one list, which records their order relative to each other.
    c->OnCharacterStateChanged.Add(
        [&](CharacterState s) { seen.push_back(s == CharacterState::Dead ? "Dead" : "Alive"); });
    c->OnDie.Add([&](GameCharacter* who) { seen.push_back(who == c ? "Die" : "Die(other)"); });

    c->SetEnabled(false);
    c->SetEnabled(true);
    // Disabling adds nothing; the single entry comes from enabling.
    EXPECT_EQ(seen, (std::vector<std::string>{"Alive"}));
    c->Kill();
    // The object is still there, because destruction waits for the end of the frame. The second
    // call finds it dead and raises nothing.
    c->Kill();
    EXPECT_EQ(seen, (std::vector<std::string>{"Alive", "Dead", "Die"}));
    EXPECT_TRUE(c->GetSceneObject().IsDestroyPending());
}

TEST_F(Character, ADeadCharacterNeitherJumpsNorRunsButCanBeMadeAliveAgain) {
    StartLevel();
    GameCharacter* c = Spawn(nullptr);
    // Marks it dead without destroying it, which is what makes the return to life below possible.
    c->SetAlive(false);
    c->Run();
    c->JumpTransform();
    EXPECT_EQ(Fired(c, "Run"), 0);
    EXPECT_EQ(Fired(c, "Jump"), 0);
    // The refused jump must also leave no hop in progress, or the character would count as jumping
    // with no animation to show for it.
    EXPECT_FALSE(c->Jumping());
    EXPECT_FALSE(c->GetSceneObject().IsDestroyPending());
    c->SetAlive(true);
    c->Run();
    EXPECT_EQ(Fired(c, "Run"), 1);
}

// Once the run has begun a character fires "Run" once on the ground, "Stop Running" when it
// leaves it, and "Run" again when it lands.
TEST_F(Character, TheRunAnimationFollowsTheGroundContactOnceTheRunHasBegun) {
    StartLevel();
    GameCharacter* c = Spawn(nullptr);
    tw.Frames(3);
    // Three frames on the ground are not enough: contact starts the run animation only once the
    // run has begun.
    EXPECT_EQ(Fired(c, "Run"), 0);  // not before the run
    EXPECT_TRUE(c->Animator()->Machine()->GetBool("Grounded"));
    c->StartRunning();
    tw.Frames(3);
    // Three frames of contact give one firing, so the animation is set off by the change and not
    // by each frame on the ground.
    EXPECT_EQ(Fired(c, "Run"), 1);
    EXPECT_TRUE(c->Running());
    // Lifted well out of the probe's reach, then set down again, so the two changes of contact can
    // be counted apart.
    c->GetTransform().SetPosition({0, 5, 20});
    tw.Frames(2);
    EXPECT_EQ(Fired(c, "Stop Running"), 1);
    EXPECT_FALSE(c->Animator()->Machine()->GetBool("Grounded"));
    c->GetTransform().SetPosition({0, 0, 20});
    tw.Frames(2);
    EXPECT_EQ(Fired(c, "Run"), 2);
}

TEST_F(Character, AHopRisesAndComesBackToItsPlaceAndBlocksTheFallWhileItLasts) {
    StartLevel();
    GameCharacter* c = Spawn(PlayerTransform(), {1, 0, 5});
    // Local to the player, because the hop has to bring the fruit back to its place in the crowd.
    const fc::Vec3 start = c->GetTransform().LocalPosition();
    c->JumpTransform();
    EXPECT_TRUE(c->Jumping());
    EXPECT_EQ(Fired(c, "Jump"), 1);
    // Letting the fruit go now would cut it loose from the player in mid-air, so the call must
    // leave the parent as it was.
    c->ActivateRigidbody();  // ignored during the hop
    EXPECT_EQ(c->GetTransform().Parent(), PlayerTransform());
    float highest = 0;
    // About 0.92 s at 60 frames per second. The peak is collected along the way, as the moment it
    // is reached is not fixed by the test.
    for (int i = 0; i < 55; ++i) {
        tw.Frames(1);
        highest = std::max(highest, c->GetTransform().LocalPosition().y);
    }
    EXPECT_GT(highest, 2.0f);
    // Brings the total to about 1.1 s, by which time the hop must have ended.
    tw.Seconds(0.2);
    EXPECT_FALSE(c->Jumping());
    EXPECT_TRUE(fc::NearlyEqual(c->GetTransform().LocalPosition(), start, 1e-3f));

    c->ActivateRigidbody();
    // With the hop over, the same call works: the fruit leaves the player and physics takes over.
    EXPECT_EQ(c->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(c->Body()->IsKinematic());
    EXPECT_TRUE(c->Body()->UseGravity());
    // As a trigger it passes through the track instead of landing on it, and with its ground
    // checker off it cannot regain contact.
    EXPECT_TRUE(c->GetComponent<fc::Collider>()->IsTrigger());
    EXPECT_FALSE(c->Checker()->Enabled());
    const fc::Vec3 v = c->Body()->Velocity();
    // It sets off with a downward speed at once, before gravity has had a frame to act.
    EXPECT_LT(v.y, -1.0f);
    c->ActivateRigidbody();  // once is enough
    // A second call must not add that push again.
    EXPECT_TRUE(fc::NearlyEqual(c->Body()->Velocity(), v));
    // Falling is not dying: the character stays alive until something kills it.
    EXPECT_TRUE(c->IsAlive());
}

TEST_F(Character, AJumpToATargetLandsThereAndStopsRunning) {
    StartLevel();
    GameCharacter* c = Spawn(nullptr);
    // The fruit has no parent, so the target is a plain world position, 2 units to the side and 6
    // ahead.
    c->JumpToTarget({2, 0, 26});
    tw.Seconds(1.1);
    EXPECT_TRUE(fc::NearlyEqual(c->GetTransform().Position(), {2, 0, 26}, 1e-3f));
    EXPECT_FALSE(c->Jumping());
    // Fired once for the whole jump.
    EXPECT_EQ(Fired(c, "Stop Running"), 1);
}

struct LookCase {
    float rate;
    float degrees;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << "rate " << c.rate; }

class LookAngle : public ::testing::TestWithParam<LookCase> {};

// The function is static, so neither a level nor a character is needed. The second argument is the
// largest angle allowed, here 110.
TEST_P(LookAngle, TenTimesTheRateOfTheMaximumWithinTheMaximum) {
    EXPECT_FLOAT_EQ(GameCharacter::LookAngle(GetParam().rate, 110), GetParam().degrees);
}

INSTANTIATE_TEST_SUITE_P(GameCharacter, LookAngle,
                         ::testing::Values(LookCase{0.05f, 55}, LookCase{0.1f, 110}, LookCase{0.7f, 110},
                                           LookCase{-1, -110}, LookCase{0, 0}));

TEST_F(Character, TurningEasesTowardTheLookAngleAndBackAhead) {
    StartLevel();
    GameCharacter* c = Spawn(nullptr);
    // A call to Rotate turns the character just part of the way, so it is repeated each frame
    // until the angle has settled near 55.
    for (int i = 0; i < 120; ++i) {
        c->Rotate(0.05f);
        tw.Frames(1);
    }
    EXPECT_NEAR(c->GetTransform().LocalEulerAngles().y, 55, 0.5);
    c->Rotate(0);
    // Read right after the call, with no frame between. A sixth of 55 is about 9, which leaves
    // about 46 and fits the bounds below.
    const float eased = c->GetTransform().LocalEulerAngles().y;
    EXPECT_GT(eased, 40);  // a sixth of the way back in one frame at 60 fps
    EXPECT_LT(eased, 50);
}

// One placing of the probe, whose own scale stays 0.5 in the test, and whether it should feel the
// ground.
struct ProbeCase {
    float height;  // of the probe's centre above the ground
    float parentScale;
    bool grounded;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << "height " << c.height << " under scale " << c.parentScale; }

class GroundProbe : public CrowdLevel, public ::testing::WithParamInterface<ProbeCase> {};

// The radius is the probe's own scale Y, whatever the scale of its parents.
TEST_P(GroundProbe, GroundWithinTheProbesScaleYCountsAsContact) {
    StartLevel();
    fc::SceneObject* parent = tw.world.CreateObject("Parent");
    parent->GetTransform().SetLocalScale(fc::Vec3::One() * GetParam().parentScale);
    fc::SceneObject* probe = tw.world.CreateObject("Probe", &parent->GetTransform());
    probe->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // Set in world space after parent and scale, so the height above the ground is the one in the
    // case whatever the parent's scale.
    probe->GetTransform().SetPosition({0, GetParam().height, 20});
    auto* checker = probe->AddComponent<GroundChecker>();
    checker->SetGroundLayer(16);
    tw.Frames(1);
    // Probes on demand, so the result belongs to the present position and layer whatever the frame
    // before did.
    checker->Probe();
    EXPECT_EQ(checker->IsGrounded(), GetParam().grounded);
    EXPECT_EQ(checker->Overlaps().size(), GetParam().grounded ? 1u : 0u);
}

// The first two rows lie either side of the 0.5 radius. The others would flip if the parent's
// scale counted: 0.5 * 3 = 1.5 would reach the ground from 0.55, and 0.5 * 0.1 = 0.05 would miss
// it from 0.3.
INSTANTIATE_TEST_SUITE_P(GroundChecker, GroundProbe,
                         ::testing::Values(ProbeCase{0.45f, 1, true}, ProbeCase{0.55f, 1, false},
                                           ProbeCase{0.55f, 3, false}, ProbeCase{0.3f, 0.1f, true}));

TEST_F(Character, AStrandedFruitJoinsTheFirstAllyThatTouchesItAndOnlyOnce) {
    StartLevel();
    GameCharacter* ally = Group()->Fruits()[0].Get();
    GameCharacter* stranger = Spawn(nullptr);
    // Added beneath the stranger, where it finds its character by itself. The test adds no
    // collider; the trigger sphere comes with the component.
    auto* trigger = tw.world.CreateObject("Stand By", &stranger->GetTransform())
                        ->AddComponent<Characters::CharacterStandByTrigger>();
    EXPECT_EQ(trigger->Character(), stranger);
    EXPECT_TRUE(trigger->GetComponent<fc::Collider>()->IsTrigger());

    fc::SceneObject* crate = tw.world.CreateObject("Crate");
    auto* box = crate->AddComponent<fc::BoxCollider>();
    // The entry is reported by hand, so no movement or physics step is needed. The crate has a
    // collider but no character.
    trigger->OnTriggerEntry(*box);  // not an ally
    EXPECT_EQ(stranger->Type(), CharacterType::Stranger);

    trigger->OnTriggerEntry(*ally->GetComponent<fc::Collider>());
    EXPECT_EQ(stranger->Type(), CharacterType::Ally);
    // The newcomer becomes a sibling of the ally that touched it, and so moves along with the
    // crowd.
    EXPECT_EQ(stranger->GetTransform().Parent(), ally->GetTransform().Parent());
    // Switching off the trigger's object is what keeps a second touch from collecting the fruit
    // again.
    EXPECT_FALSE(trigger->GetSceneObject().ActiveSelf());

    // A crowd's own fruit carries its sphere switched off.
    auto* own =
        tw.world.CreateObject("Stand By", &ally->GetTransform())->AddComponent<Characters::CharacterStandByTrigger>();
    // Here the character is an ally from the outset, so the trigger switches itself off as soon as
    // it is added.
    EXPECT_FALSE(own->GetSceneObject().ActiveSelf());
}

// The drawn body stands, runs (bobbing) or flies with the character, and its shadow stays on the
// crowd's ground, smaller the higher the hop, and goes when the fruit falls off the track.
TEST_F(Character, TheBodyShowsRunningAndHoppingAndTheShadowStaysOnTheGround) {
    StartLevel();
    GameCharacter* c = Group()->Fruits()[0].Get();
    // Uses the group's own fruit, whose template brings the Body and Shadow children that are
    // looked up here by name.
    auto* body = c->GetSceneObject()
                     .GetTransform()
                     .Find("Body")
                     ->GetSceneObject()
                     .GetComponent<Characters::CharacterBodyMotion>();
    fc::Transform* shadow = c->GetTransform().Find("Shadow");
    using Pose = Characters::CharacterBodyMotion::Pose;
    EXPECT_EQ(body->CurrentPose(), Pose::Stand);
    Start();
    // The bob goes up and down, so a single reading could catch it at its lowest; the highest over
    // half a second is taken instead.
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        tw.Frames(1);
        highest = std::max(highest, body->GetTransform().LocalPosition().y);
    }
    EXPECT_EQ(body->CurrentPose(), Pose::Run);
    EXPECT_GT(highest, 0.05f);  // a visible bob
    // The size on level ground, kept as the measure for the shadow during and after the hop.
    const fc::Vec3 size = shadow->LocalScale();

    c->JumpTransform();
    // Half a second is near the middle of the hop, when the fruit is high and the shadow clearly
    // smaller.
    tw.Seconds(0.5);
    EXPECT_EQ(body->CurrentPose(), Pose::Air);
    EXPECT_GT(c->GetTransform().Position().y, 2.0f);
    EXPECT_LT(shadow->Position().y, 0.3f);  // on the ground, give or take the hop's last frame
    EXPECT_LT(shadow->LocalScale().x, size.x);
    // 1.2 s after take-off the hop is over, so pose, shadow size and shadow height must be back as
    // they were.
    tw.Seconds(0.7);
    EXPECT_EQ(body->CurrentPose(), Pose::Run);
    EXPECT_TRUE(fc::NearlyEqual(shadow->LocalScale(), size, 1e-3f));
    EXPECT_NEAR(shadow->Position().y, 0.02f, 1e-3);

    c->ActivateRigidbody();
    tw.Frames(1);
    // Hidden through its renderer; the shadow object remains under the falling fruit.
    EXPECT_FALSE(shadow->GetSceneObject().GetComponent<fc::MeshRenderer>()->Enabled());
}

// Coming down from a jump the drawn body squashes, springs back through a stretch and is itself
// again within half a second; the character (its collider and body) keeps its own scale.
TEST_F(Character, ALandingSquashesTheDrawnBodyBrieflyAndNotTheCharacter) {
    StartLevel();
    GameCharacter* c = Group()->Fruits()[0].Get();
    fc::Transform* drawn = c->GetTransform().Find("Body");
    Start();
    tw.Seconds(0.5);
    const fc::Vec3 own = c->GetTransform().LocalScale();
    c->JumpTransform();
    while (c->Jumping()) tw.Frames(1);
    float lowest = 2, highest = 0;
    for (int i = 0; i < 15; ++i) {  // a quarter of a second
        tw.Frames(1);
        lowest = std::min(lowest, drawn->LocalScale().y);
        highest = std::max(highest, drawn->LocalScale().y);
        EXPECT_TRUE(fc::NearlyEqual(c->GetTransform().LocalScale(), own, 1e-6f));
    }
    EXPECT_LT(lowest, 0.8f) << "squashed at the touch-down";
    EXPECT_GT(drawn->LocalScale().x, 0.95f);
    EXPECT_GT(highest, 1.05f) << "and springing back through a stretch";
    tw.Seconds(0.3);
    auto* body = drawn->GetSceneObject().GetComponent<Characters::CharacterBodyMotion>();
    EXPECT_EQ(body->CurrentPose(), Characters::CharacterBodyMotion::Pose::Run);
    EXPECT_LT(std::fabs(drawn->LocalScale().y - 1), 0.13f) << "only the run's own bob is left";
}

}  // namespace
}  // namespace crowdtest
