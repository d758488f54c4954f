#include "game/feel/CrowdJoinPuffs.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/GameCharacter.h"
#include "game/crowd/GroupManager.h"
#include "game/feel/Puff.h"

namespace Feel {

FC_REGISTER_COMPONENT(CrowdJoinPuffs);

using Player::Group::GroupManager;

void CrowdJoinPuffs::Fields(fc::FieldVisitor& v) {
    v.Field("puff", puff);
    v.Field("maxPerFrame", maxPerFrame);
    v.Field("whiten", whiten);
}

void CrowdJoinPuffs::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_puffs", _puffs);
    v.Field("_skipped", _skipped);
}

void CrowdJoinPuffs::OnDisable() {
    if (GroupManager* group = _group.Get()) group->OnJoined.Remove(this, &CrowdJoinPuffs::OnJoined);
    _group = nullptr;
}

// Each level brings its own crowd: the puffs follow whichever group is the current one.
void CrowdJoinPuffs::OnFrame() { Watch(); }

void CrowdJoinPuffs::Watch() {
    GroupManager* now = GroupManager::Instance();
    if (now == _group.Get()) return;
    if (GroupManager* old = _group.Get()) old->OnJoined.Remove(this, &CrowdJoinPuffs::OnJoined);
    _group = now;
    if (now) now->OnJoined.Add(this, &CrowdJoinPuffs::OnJoined);
}

void CrowdJoinPuffs::OnJoined(Characters::GameCharacter& fruit) {
    const GroupManager* group = _group.Get();
    // The level's first fruit is no news; only fruits won during the run get a puff.
    if (!group || !group->HasStarted()) return;
    if (GetTime().frameCount != _frame) _frame = GetTime().frameCount, _thisFrame = 0;
    fc::SceneObject* original = puff.Get();
    if (!original || _thisFrame >= maxPerFrame) {
        ++_skipped;
        return;
    }
    const fc::Color c = fruit.MainColor();
    const float w = std::clamp(whiten, 0.0f, 1.0f);
    const fc::Color bright{c.r + (1 - c.r) * w, c.g + (1 - c.g) * w, c.b + (1 - c.b) * w, 1};
    if (Puff::At(*original, fruit.GetTransform(), bright)) {
        ++_puffs;
        ++_thisFrame;
    } else {
        ++_skipped;
    }
}

}  // namespace Feel
