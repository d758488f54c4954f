#include "game/crowd/GroupMember.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/crowd/GroupManager.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(GroupMember);

void GroupMember::Init(Utilities::Enums::FruitType type) {
    _type = type;
    _gameCharacter = GetComponent<Characters::GameCharacter>();
}

void GroupMember::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_type", _type);
    v.Field("_gameCharacter", _gameCharacter);
}

// A fruit going away with the group's own scene (a level left or skipped mid-run) is no loss of
// the crowd: it must not fail the level.
void GroupMember::OnDestroyStep() {
    GroupManager* group = GroupManager::Instance();
    if (!group || group->GetSceneObject().IsDestroyPending()) return;
    group->RemoveMember(_type, _gameCharacter.Get());
}

}  // namespace Player::Group
