#pragma once
// On the first level only, before the player has ever steered: a hand sliding left and right
// over "Drag to steer". It fades at the first steer and never comes back (saved under its own
// key, so not after a restart either).
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"
#include "game/ui/HudSettings.h"

namespace UI {

class SteerHint final : public fc::Component {
    FC_COMPONENT(SteerHint)
public:
    static constexpr const char* KEY_STEERED = "steerHintDone";

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Steered();
    void LevelEnded() { _ended = true; }
    void LevelLoaded() { _ended = false; }

    fc::Ref<HudSettings> settings;
    fc::Ref<fc::UiRect> hand;
    bool _done = false;
    bool _showing = false;
    bool _ended = false;  // the run is over: nothing to steer
    float _alpha = 0;
    float _clock = 0;
};

}  // namespace UI
