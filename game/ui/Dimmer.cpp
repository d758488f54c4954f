#include "game/ui/Dimmer.h"

#include "engine/scene/TypeRegistry.h"
#include "game/flow/EventManager.h"

namespace UI {

FC_REGISTER_COMPONENT(Dimmer);

// The virtual Show and Hide, so a derived dimmer's own versions are the ones called.
void Dimmer::OnEnable() {
    GameUI* self = this;
    EventManager::OnSceneLoaded.Add(self, &GameUI::Hide);
    EventManager::OnEnded.Add(self, &GameUI::Show);
}

void Dimmer::OnDisable() {
    GameUI* self = this;
    EventManager::OnSceneLoaded.Remove(self, &GameUI::Hide);
    EventManager::OnEnded.Remove(self, &GameUI::Show);
}

}  // namespace UI
