/*
 * Checks the state machine, which records parameter changes and follows transitions, and the
 * player, which runs named clips for a time. Setters take effect at once, while transitions and
 * the end of a clip are looked for only after the test world has been moved on by frames or
 * seconds.
 */
#include <gtest/gtest.h>

#include "engine/render/AnimationPlayer.h"
#include "engine/render/AnimationStateMachine.h"
#include "support/TestWorld.h"

using namespace fc;
using What = AnimationParameterChange::What;

namespace {

TEST(AnimationStateMachine, RecordsTriggersAndBoolChangesInOrder) {
    test::TestWorld t;
    auto* anim = t.world.CreateObject("Apple")->AddComponent<AnimationStateMachine>();
    t.Frames(1);
    anim->SetTrigger("Run");
    anim->SetBool("Grounded", true);
    t.Frames(1);
    anim->SetBool("Grounded", true);
    anim->SetBool("Grounded", false);
    anim->ResetTrigger("Run");
    anim->SetTrigger("Stop Running");

    const auto& h = anim->History();
    // Frame 1 gives two entries, Run and Grounded = true. Frame 2 gives three: Grounded = false,
    // the reset and Stop Running. The first SetBool of frame 2 repeats the current value and adds
    // none.
    ASSERT_EQ(h.size(), 5u);
    EXPECT_EQ(h[0].what, What::SetTrigger);
    EXPECT_EQ(h[0].name, "Run");
    EXPECT_EQ(h[0].frame, 1);
    EXPECT_EQ(h[1].what, What::SetBool);
    EXPECT_TRUE(h[1].value);
    EXPECT_EQ(h[2].what, What::SetBool);
    EXPECT_FALSE(h[2].value);
    EXPECT_EQ(h[2].frame, 2);
    EXPECT_EQ(h[3].what, What::ResetTrigger);
    EXPECT_EQ(h[4].name, "Stop Running");
    // SetCount counts calls, not changes: true, true and false make 3, although the history holds
    // only two of them. A reset does not lower the count, so Run stays at 1.
    EXPECT_EQ(anim->SetCount("Grounded"), 3);
    EXPECT_EQ(anim->SetCount("Run"), 1);
    EXPECT_FALSE(anim->GetBool("Grounded"));
    EXPECT_FALSE(anim->IsTriggerSet("Run"));
    EXPECT_TRUE(anim->IsTriggerSet("Stop Running"));
}

TEST(AnimationStateMachine, DeclaredParametersRejectUnknownNamesAndWrongKinds) {
    test::TestWorld t;
    auto* anim = t.world.CreateObject("Apple")->AddComponent<AnimationStateMachine>();
    // The other tests declare nothing and set names freely. Once parameters are declared, an
    // unknown name or a wrong kind is logged and leaves both the value and the history untouched.
    anim->DeclareParameter("Run", AnimationParameterKind::Trigger);
    anim->DeclareParameter("Grounded", AnimationParameterKind::Bool);
    anim->SetTrigger("Runn");
    anim->SetBool("Run", true);
    anim->SetTrigger("Grounded");
    EXPECT_TRUE(t.log->Contains("no parameter \"Runn\""));
    EXPECT_TRUE(t.log->Contains("\"Run\" is not a bool"));
    EXPECT_TRUE(t.log->Contains("\"Grounded\" is not a trigger"));
    EXPECT_TRUE(anim->History().empty());
    EXPECT_FALSE(anim->IsTriggerSet("Run"));
    EXPECT_FALSE(anim->GetBool("Grounded"));
}

TEST(AnimationStateMachine, ATransitionConsumesItsTriggerAndOthersStaySet) {
    test::TestWorld t;
    auto* anim = t.world.CreateObject("Apple")->AddComponent<AnimationStateMachine>();
    anim->SetDefaultState("Idle");
    // In order: the state to leave, the state to enter, the trigger, a bool and the value that
    // bool must have. An empty first name matches whatever state is current, and an empty bool
    // name sets no condition.
    anim->AddTransition({"Idle", "Running", "Run", "Grounded", true});
    anim->AddTransition({"", "Jumping", "Jump", "", true});
    anim->SetTrigger("Run");
    t.Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Idle") << "not grounded yet";
    // The trigger is not set again: it waited through the last frame for its bool and is used up
    // only when the transition is taken.
    anim->SetBool("Grounded", true);
    t.Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Running");
    EXPECT_FALSE(anim->IsTriggerSet("Run"));
    anim->SetTrigger("Stop Running");
    anim->SetTrigger("Jump");
    t.Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Jumping");
    EXPECT_TRUE(anim->IsTriggerSet("Stop Running")) << "no transition takes it";
}

TEST(AnimationStateMachine, TheHistoryKeepsTheLatestChanges) {
    test::TestWorld t;
    auto* anim = t.world.CreateObject("Apple")->AddComponent<AnimationStateMachine>();
    // Ten Run and kHistoryLimit Jump, plus the Stop Running below, are 11 entries too many, so all
    // the Run and the first Jump drop out. The count of Jump is not cut along with the history.
    for (size_t i = 0; i < AnimationStateMachine::kHistoryLimit + 10; ++i) anim->SetTrigger(i < 10 ? "Run" : "Jump");
    anim->SetTrigger("Stop Running");
    const auto& h = anim->History();
    EXPECT_EQ(h.size(), AnimationStateMachine::kHistoryLimit);
    EXPECT_EQ(h[0].name, "Jump");  // the oldest kept; every "Run" has gone
    EXPECT_EQ(h.back().name, "Stop Running");
    EXPECT_EQ(anim->SetCount("Jump"), static_cast<int>(AnimationStateMachine::kHistoryLimit));
}

TEST(AnimationPlayer, PlaysItsDefaultClipUntilTheClipEnds) {
    test::TestWorld t;
    auto* player = t.world.CreateObject("Tester")->AddComponent<AnimationPlayer>();
    EXPECT_FALSE(player->HasDefaultClip());
    EXPECT_FALSE(player->Play()) << "no default clip: nothing plays";
    EXPECT_FALSE(player->IsPlaying());

    player->AddClip({"Wave", 0.5f, false});
    player->AddClip({"Idle", 1, true});
    player->SetDefaultClip("Wave");
    EXPECT_EQ(player->ClipNames(), (std::vector<std::string>{"Wave", "Idle"}));
    ASSERT_TRUE(player->Play());
    EXPECT_TRUE(player->IsPlaying("Wave"));
    // The clip lasts 0.5 seconds and does not loop, so 0.6 is past its end. The looping clip below
    // lasts 1 second and passes its end twice in 2.5.
    t.Seconds(0.6);
    EXPECT_FALSE(player->IsPlaying());

    ASSERT_TRUE(player->Play("Idle"));
    t.Seconds(2.5);
    EXPECT_TRUE(player->IsPlaying("Idle")) << "a looping clip keeps playing";
    EXPECT_FALSE(player->Play("Missing"));
    // The two failed calls, with no default clip and with an unknown name, leave no trace in the
    // history.
    EXPECT_EQ(player->PlayHistory(), (std::vector<std::string>{"Wave", "Idle"}));
}

}  // namespace
