#include "game/ui/GameUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/UiActions.h"
#include "game/core/CustomLogger.h"

namespace Mashtro::UI {

FC_REGISTER_COMPONENT(GameUI);
FC_UI_ACTION(GameUI, Show);
FC_UI_ACTION(GameUI, ShowImmediately);
FC_UI_ACTION(GameUI, Hide);
FC_UI_ACTION(GameUI, HideImmediately);

void GameUI::Fields(fc::FieldVisitor& v) {
    v.Field("show", show);
    v.Field("hide", hide);
    v.Field("startHidden", startHidden);
}

void GameUI::AddCompanions(fc::SceneObject& o) {
    // Added only when absent, so a group already on the object is kept.
    if (!o.GetComponent<fc::CanvasGroup>()) o.AddComponent<fc::CanvasGroup>();
}

void GameUI::OnCreate() { canvasGroup = GetComponent<fc::CanvasGroup>(); }

void GameUI::OnFirstFrame() {
    // Snapped, not faded, so the panel is not seen going away as the scene starts.
    if (startHidden) HideImmediately();
}

void GameUI::Show() { SetGroupActive(true, false); }
void GameUI::ShowImmediately() { SetGroupActive(true, true); }
void GameUI::Hide() { SetGroupActive(false, false); }
void GameUI::HideImmediately() { SetGroupActive(false, true); }

void GameUI::SetGroupActive(bool active, bool instant) {
    fc::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        Utilities::Helpers::CustomLogger::LogWarning(this, "Missing component: CanvasGroup");
        return;
    }
    const GameUISettings& timing = active ? show : hide;
    float alpha = active ? 1.0f : 0.0f;
    // The newer show or hide replaces a fade still waiting or running, which would otherwise land
    // later over it (a dimmer fading in over the next level).
    fc::tween::Kill(*group);
    if (instant)
        group->SetAlpha(alpha);
    else
        fc::tween::Fade(*group, alpha, timing.duration).SetDelay(timing.delay);
    // At once in both cases, whatever the fade is doing.
    group->SetBlocksTouches(active);
    group->SetInteractable(active);
}

}  // namespace Mashtro::UI
