/*
 * Keeps a list of characters and ties each one to the controller's callbacks while it is a member.
 * OnCreate finds the controller and then adds the first character below the object; later ones
 * come through Add or Recruit. Add and Remove keep the list, the stored count and the
 * subscriptions in step.
 */
#include "game/crowd/PlayerCharacterGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/crowd/PlayerCharacterGroupController.h"
#include "game/crowd/PlayerCharacterGroupEncapsulation.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(PlayerCharacterGroup);

void PlayerCharacterGroup::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("characters", characters);
    v.Field("count", count);
    v.Field("groupController", groupController);
}

void PlayerCharacterGroup::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<PlayerCharacterGroupEncapsulation>()) o.AddComponent<PlayerCharacterGroupEncapsulation>();
}

void PlayerCharacterGroup::OnCreate() {
    // The controller has to be found before Init. Subscribe quietly does nothing without one, and
    // a second Add of the same character returns before subscribing, so the first character would
    // stay deaf to the callbacks.
    groupController = GetComponent<PlayerCharacterGroupController>();
    Init();
}

void PlayerCharacterGroup::Init() {
    characters.clear();
    Add(GetComponentInChildren<GameCharacter>());
    // Add returns early when there is no character below, so the count is set here for the empty
    // list too.
    count = Count();
}

void PlayerCharacterGroup::Add(GameCharacter* gameCharacter) {
    if (!gameCharacter) return;
    // A second entry would subscribe the character again, and each callback would then reach it
    // twice.
    if (std::find(characters.begin(), characters.end(), gameCharacter) != characters.end()) return;
    characters.emplace_back(gameCharacter);
    count = Count();
    Subscribe(*gameCharacter);
}

void PlayerCharacterGroup::Remove(GameCharacter* gameCharacter) {
    if (!gameCharacter) return;
    auto it = std::find(characters.begin(), characters.end(), gameCharacter);
    // Only members are unsubscribed, so removing a stranger or the same character twice has no
    // effect.
    if (it == characters.end()) return;
    characters.erase(it);
    count = Count();
    Unsubscribe(*gameCharacter);
}

// Covers the members present at the time of the call; a character added later is not touched by
// it.
void PlayerCharacterGroup::OnTransitionToEnd() {
    for (const auto& ref : characters)
        if (GameCharacter* c = ref.Get()) c->SetKillable(false);
}

// Through the character's virtual operations, so a derived character's own run or jump is used.
void PlayerCharacterGroup::Subscribe(GameCharacter& c) {
    PlayerCharacterGroupController* controller = groupController.Get();
    if (!controller) return;
    controller->OnRun.Add(&c, &GameCharacter::Run);
    controller->OnStopRunning.Add(&c, &GameCharacter::StopRunning);
    controller->OnJump.Add(&c, &GameCharacter::JumpTransform);
    controller->OnRotate.Add(&c, &GameCharacter::Rotate);
}

// Must mirror Subscribe pair for pair: a callback added there and not removed here would go on
// driving a character that has left.
void PlayerCharacterGroup::Unsubscribe(GameCharacter& c) {
    PlayerCharacterGroupController* controller = groupController.Get();
    if (!controller) return;
    controller->OnRun.Remove(&c, &GameCharacter::Run);
    controller->OnStopRunning.Remove(&c, &GameCharacter::StopRunning);
    controller->OnJump.Remove(&c, &GameCharacter::JumpTransform);
    controller->OnRotate.Remove(&c, &GameCharacter::Rotate);
}

}  // namespace Player::Group
