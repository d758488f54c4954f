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
    bool FingerSteered();
    void LevelEnded() { _ended = true; }
    void LevelLoaded() { _ended = false; }

    fc::Ref<HudSettings> settings;
    fc::Ref<fc::UiRect> hand;
    bool _done = false;
    bool _showing = false;
    bool _ended = false;  // the run is over: nothing to steer
    float _alpha = 0;
    float _clock = 0;
    float _dragged = 0;  // sideways travel of the held finger or mouse, in screen widths
    int _finger = -1;    // the pointer held down, or -1
    float _fingerX = 0;  // its last position
};

}  // namespace UI
