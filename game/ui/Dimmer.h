#pragma once
// The full-screen darkening: dark once the level has ended, clear once the next scenes are in.
#include "game/ui/GameUI.h"

namespace UI {

class Dimmer : public Mashtro::UI::GameUI {
    FC_COMPONENT(Dimmer)

public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace UI
