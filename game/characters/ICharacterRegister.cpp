/*
 * Keeps one process-wide reference to the component registered last, so a newer one replaces the
 * older. A holder that is pending destruction already counts as gone, and callers must expect
 * null.
 */
#include "game/characters/ICharacterRegister.h"

#include "engine/scene/SceneObject.h"

namespace Characters {

namespace {
fc::Ref<fc::Component>& Slot() {
    static fc::Ref<fc::Component> slot;
    return slot;
}
}  // namespace

ICharacterRegister* ICharacterRegister::Current() {
    fc::Component* c = Slot().Get();
    if (!c || c->IsDestroyPending() || c->GetSceneObject().IsDestroyPending()) return nullptr;
    return dynamic_cast<ICharacterRegister*>(c);
}

void ICharacterRegister::Register(fc::Component& self) { Slot() = fc::Ref<fc::Component>(&self); }

}  // namespace Characters
