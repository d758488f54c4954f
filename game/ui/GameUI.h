#pragma once
// A panel of the interface that fades in and out as a whole through its canvas group. A panel
// fading out stops taking touches as the fade begins; one fading in takes them from the start.
// Each show or hide replaces the fade of the one before.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/GameUISettings.h"

namespace Mashtro::UI {

class GameUI : public fc::Component {
    FC_COMPONENT(GameUI)

public:
    void Fields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    virtual void Show();
    virtual void ShowImmediately();
    virtual void Hide();
    virtual void HideImmediately();

    bool StartHidden() const { return startHidden; }
    fc::CanvasGroup* Group() const { return canvasGroup.Get(); }

protected:
    GameUISettings show;
    GameUISettings hide;
    bool startHidden = true;
    fc::Ref<fc::CanvasGroup> canvasGroup;

private:
    void SetGroupActive(bool active, bool instant);
};

}  // namespace Mashtro::UI
