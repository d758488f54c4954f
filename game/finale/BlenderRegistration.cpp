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
bool Living(const GameCharacter& fruit) { return fruit.IsAlive() && !fruit.GetSceneObject().IsDestroyPending(); }
// Alive and still carried by the crowd (a fruit that fell off the track was detached from it).
bool InCrowd(const GameCharacter& fruit, const GroupManager& group) {
    return Living(fruit) && fruit.GetComponentInParent<GroupManager>() == &group;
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

// The listing keeps its order: the fruits still in the crowd as they were listed, then those
// that joined, in the crowd's order. The crowd and the listing mostly run side by side, so each
// member is matched against the next listed fruit; only one out of step is looked up.
void BlenderRegistration::Sync() {
    Blender* blender = Blender::Instance();
    GroupManager* group = GroupManager::Instance();
    if (!blender || !group) return;
    // While no object changed parent or components, a fruit listed last time is still carried
    // by the same crowd: only whether it lives is asked again.
    const uint64_t revision = fc::SceneObject::StructureRevision();
    const bool sameTree = revision == _revision && group == _group.Get();
    _listed.clear();
    const auto& listing = blender->CharacterList();
    for (size_t i = 0; i < listing.size(); ++i) {
        GameCharacter* c = listing[i].Get();
        if (!c) continue;
        const bool known = sameTree && i < _previous.size() && _previous[i] == c;
        if (known ? Living(*c) : InCrowd(*c, *group)) _listed.push_back(c);
    }
    const size_t kept = _listed.size();
    size_t next = 0;
    bool sorted = false;
    for (const auto& member : group->Fruits()) {
        GameCharacter* c = member.Get();
        if (!c) continue;
        if (next < kept && _listed[next] == c) {
            ++next;
            continue;
        }
        if (!InCrowd(*c, *group)) continue;
        if (!sorted) {
            _sorted.assign(_listed.begin(), _listed.begin() + std::ptrdiff_t(kept));
            std::sort(_sorted.begin(), _sorted.end());
            sorted = true;
        }
        if (std::binary_search(_sorted.begin(), _sorted.end(), c)) continue;
        if (std::find(_listed.begin() + std::ptrdiff_t(kept), _listed.end(), c) != _listed.end()) continue;
        _listed.push_back(c);
    }
    blender->SetCharacterList(_listed);
    _previous = _listed;
    _revision = revision;
    _group = group;
}

}  // namespace Finale
