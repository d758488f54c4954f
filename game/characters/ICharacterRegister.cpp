#include "game/characters/ICharacterRegister.h"

#include "engine/scene/SceneObject.h"
#include "game/core/RunState.h"

namespace Characters {

namespace {
// The world's latest list.
struct Registered {
    fc::Ref<fc::Component> slot;
};
}  // namespace

ICharacterRegister* ICharacterRegister::Current() {
    Registered* r = RunState::CurrentPart<Registered>();
    fc::Component* c = r ? r->slot.Get() : nullptr;
    if (!c || c->IsDestroyPending() || c->GetSceneObject().IsDestroyPending()) return nullptr;
    return dynamic_cast<ICharacterRegister*>(c);
}

void ICharacterRegister::Register(fc::Component& self) {
    RunState::Of(self.GetWorld()).Get<Registered>().slot = fc::Ref<fc::Component>(&self);
}

}  // namespace Characters
