#pragma once
// The button panel: play before a level, retry after a failure, next after a completion, one at a
// time, each popping out after a short wait. Its buttons drive the level flow; a click guard keeps
// a second click from acting while a level swap is under way.
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "game/ui/GameUI.h"

namespace UI {

class GameStateUI : public Mashtro::UI::GameUI {
    FC_COMPONENT(GameStateUI)

public:
    enum class ButtonTypes { Play = 0, Retry = 1, Next = 2, Unset = 3 };
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

    // Click handlers of the three buttons.
    void TriggerPlay() { Trigger(ButtonTypes::Play); }
    void TriggerRetry() { Trigger(ButtonTypes::Retry); }
    void TriggerNext() { Trigger(ButtonTypes::Next); }

    bool IsClickGuarded() const { return _clicked; }

private:
    void Trigger(ButtonTypes type);
    void ToggleButton(ButtonTypes type);
    void PopoutButton(fc::Transform& button);
    void SetButtonActive(const fc::Ref<fc::SceneObject>& button, const char* name, bool active);

    void OnSceneLoaded();
    void OnFailed();
    void OnCompleted();

    fc::Ref<fc::SceneObject> playButton;
    fc::Ref<fc::SceneObject> retryButton;
    fc::Ref<fc::SceneObject> nextButton;
    float duration = 0.3f;
    float delay = 0.5f;
    fc::Ease ease = fc::Ease::OutBack;
    bool _clicked = false;
};

const char* ButtonTypeName(GameStateUI::ButtonTypes type);

}  // namespace UI
