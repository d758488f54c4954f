#include "game/ui/GameStateUI.h"

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/UiActions.h"
#include "game/core/CustomLogger.h"
#include "game/flow/EventManager.h"
#include "game/flow/LevelManager.h"

namespace UI {

using Utilities::Helpers::CustomLogger;

FC_REGISTER_COMPONENT(GameStateUI);
FC_UI_ACTION(GameStateUI, TriggerPlay);
FC_UI_ACTION(GameStateUI, TriggerRetry);
FC_UI_ACTION(GameStateUI, TriggerNext);

const char* ButtonTypeName(GameStateUI::ButtonTypes type) {
    switch (type) {
        case GameStateUI::ButtonTypes::Play: return "Play";
        case GameStateUI::ButtonTypes::Retry: return "Retry";
        case GameStateUI::ButtonTypes::Next: return "Next";
        case GameStateUI::ButtonTypes::Unset: return "Unset";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "Unset";
}

void GameStateUI::Fields(fc::FieldVisitor& v) {
    // The base fields go first, so the fade timings and startHidden are visited along with the
    // buttons.
    GameUI::Fields(v);
    v.Field("playButton", playButton);
    v.Field("retryButton", retryButton);
    v.Field("nextButton", nextButton);
    v.Field("duration", duration);
    v.Field("delay", delay);
    v.Field("ease", ease);
}

void GameStateUI::RuntimeFields(fc::FieldVisitor& v) { v.Field("_clicked", _clicked); }

void GameStateUI::OnEnable() {
    EventManager::OnSceneLoaded.Add(this, &GameStateUI::OnSceneLoaded);
    EventManager::OnFailed.Add(this, &GameStateUI::OnFailed);
    EventManager::OnCompleted.Add(this, &GameStateUI::OnCompleted);
}

void GameStateUI::OnDisable() {
    EventManager::OnSceneLoaded.Remove(this, &GameStateUI::OnSceneLoaded);
    EventManager::OnFailed.Remove(this, &GameStateUI::OnFailed);
    EventManager::OnCompleted.Remove(this, &GameStateUI::OnCompleted);
}

void GameStateUI::OnFirstFrame() {
    // This override replaces the base version, so the startHidden check is repeated below. The
    // button is set up even when the panel starts hidden.
    ToggleButton(ButtonTypes::Play);
    if (startHidden) HideImmediately();
}

void GameStateUI::Trigger(ButtonTypes type) {
    // A level is played once it is announced: a tap in the moment before would start a run that the
    // announcement then offers PLAY for again.
    if (type == ButtonTypes::Play && LevelManager::IsSwapping()) return;
    if (_clicked) return;
    _clicked = true;
    switch (type) {
        case ButtonTypes::Next:
            ToggleButton(ButtonTypes::Unset);
            LevelManager::LoadNext();
            break;
        case ButtonTypes::Retry:
            ToggleButton(ButtonTypes::Unset);
            LevelManager::Reload();
            break;
        case ButtonTypes::Play:
            Hide();
            ToggleButton(ButtonTypes::Unset);
            EventManager::Trigger(EventManager::EventType::Started);
            _clicked = false;
            break;
        case ButtonTypes::Unset: break;
    }
    CustomLogger::Log(this, std::string("Button: ") + ButtonTypeName(type));
}

void GameStateUI::SetButtonActive(const fc::Ref<fc::SceneObject>& button, const char* name, bool active) {
    // A missing button only logs a warning, so the other buttons are still switched.
    if (fc::SceneObject* o = button.Get())
        o->SetActive(active);
    else
        CustomLogger::LogWarning(this, std::string("Missing reference: ") + name);
}

void GameStateUI::ToggleButton(ButtonTypes type) {
    SetButtonActive(playButton, "playButton", type == ButtonTypes::Play);
    SetButtonActive(retryButton, "retryButton", type == ButtonTypes::Retry);
    SetButtonActive(nextButton, "nextButton", type == ButtonTypes::Next);
    const fc::Ref<fc::SceneObject>* shown = type == ButtonTypes::Play    ? &playButton
                                            : type == ButtonTypes::Retry ? &retryButton
                                            : type == ButtonTypes::Next  ? &nextButton
                                                                         : nullptr;
    // Unset leaves the pointer null: all three buttons are off and nothing pops.
    if (shown && shown->Get()) PopoutButton((*shown)->GetTransform());
}

void GameStateUI::PopoutButton(fc::Transform& button) {
    // A pop-out still waiting from an earlier toggle would pull the button back to zero mid-spring.
    fc::tween::Kill(button);
    // Zero before the wait, or the button would stand at its old size until the tween began. With
    // the defaults it stays unseen for 0.5 s and reaches full size at 0.8 s, overshooting a little
    // on the way because of OutBack.
    button.SetLocalScale(fc::Vec3::Zero());
    fc::tween::ScaleTo(button, 1.0f, duration).SetEase(ease).SetDelay(delay);
}

// A loaded level always offers a play button that works: after a level left mid-run (the skip
// chord) no ending showed the panel, which the play click had hidden.
void GameStateUI::OnSceneLoaded() {
    fc::CanvasGroup* group = Group();
    if (group && !group->Interactable()) Show();
    ToggleButton(ButtonTypes::Play);
    _clicked = false;
}

void GameStateUI::OnFailed() {
    _clicked = false;
    Show();
    ToggleButton(ButtonTypes::Retry);
}

void GameStateUI::OnCompleted() {
    _clicked = false;
    Show();
    ToggleButton(ButtonTypes::Next);
}

}  // namespace UI
