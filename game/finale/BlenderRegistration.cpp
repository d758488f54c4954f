#include "game/finale/BlenderRegistration.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/GameCharacter.h"
#include "game/crowd/GroupManager.h"
#include "game/finale/Blender.h"
#include "game/flow/EventManager.h"

namespace Finale {

FC_REGISTER_COMPONENT(BlenderRegistration);

using Characters::GameCharacter;
using Player::Group::GroupManager;

namespace {
// Alive and still carried by the crowd (a fruit that fell off the track was detached from it).
bool InCrowd(const GameCharacter& fruit, const GroupManager& group) {
    return fruit.IsAlive() && !fruit.GetSceneObject().IsDestroyPending() &&
           fruit.GetComponentInParent<GroupManager>() == &group;
}
}  // namespace

void BlenderRegistration::RuntimeFields(fc::FieldVisitor& v) { v.Field("_frozen", _frozen); }

void BlenderRegistration::OnEnable() {
    EventManager::OnCompleted.Add(this, &BlenderRegistration::OnCompleted);
    EventManager::OnFailed.Add(this, &BlenderRegistration::OnFailed);
}

void BlenderRegistration::OnDisable() {
    EventManager::OnCompleted.Remove(this, &BlenderRegistration::OnCompleted);
    EventManager::OnFailed.Remove(this, &BlenderRegistration::OnFailed);
}

void BlenderRegistration::OnFrame() {
    if (!_frozen) Sync();
}

// The finish line raises completed before it fills the blender: the last look at the crowd is
// taken here, then the list stays as it is while the fruits jump in.
void BlenderRegistration::OnCompleted() {
    if (_frozen) return;
    Sync();
    _frozen = true;
}

void BlenderRegistration::Sync() {
    Blender* blender = Blender::Instance();
    GroupManager* group = GroupManager::Instance();
    if (!blender || !group) return;
    std::vector<GameCharacter*> leaving;
    for (const auto& listed : blender->CharacterList()) {
        GameCharacter* c = listed.Get();
        if (!c || !InCrowd(*c, *group)) leaving.push_back(c);
    }
    for (GameCharacter* c : leaving) blender->ModifyCharacterList(c, false);
    for (const auto& member : group->Fruits())
        if (GameCharacter* c = member.Get(); c && InCrowd(*c, *group)) blender->ModifyCharacterList(c, true);
}

}  // namespace Finale
