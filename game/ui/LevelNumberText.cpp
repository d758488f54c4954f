/*
 * Writes the level manager's number into the text on the same object, once on enabling and again
 * at each scene-loaded event.
 */
#include "game/ui/LevelNumberText.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiText.h"
#include "game/flow/EventManager.h"
#include "game/flow/LevelManager.h"

namespace UI {

FC_REGISTER_COMPONENT(LevelNumberText);

void LevelNumberText::RuntimeFields(fc::FieldVisitor& v) { v.Field("_shown", _shown); }

void LevelNumberText::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::UiText>()) o.AddComponent<fc::UiText>();
}

void LevelNumberText::OnEnable() {
    EventManager::OnSceneLoaded.Add(this, &LevelNumberText::Refresh);
    // A scene may have loaded before this was enabled, so the text does not wait for the next
    // event.
    Refresh();
}

void LevelNumberText::OnDisable() { EventManager::OnSceneLoaded.Remove(this, &LevelNumberText::Refresh); }

void LevelNumberText::Refresh() {
    _shown = LevelManager::CurrentLevel();
    // With no text component the number is still kept in _shown.
    if (auto* text = GetComponent<fc::UiText>()) text->SetText("Level " + std::to_string(_shown));
}

}  // namespace UI
