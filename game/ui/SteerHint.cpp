/*
 * Decides each frame whether the hint should show, moves its alpha towards that and swings the
 * hand while any of it is visible. A steer is taken from the horizontal axis or from summed
 * sideways pointer travel, and is saved in the preferences. Level events set and clear the flag
 * that hides the hint once a run has ended.
 */
#include "game/ui/SteerHint.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/EventManager.h"
#include "game/flow/LevelManager.h"

namespace UI {

FC_REGISTER_COMPONENT(SteerHint);

void SteerHint::Fields(fc::FieldVisitor& v) {
    v.Field("settings", settings);
    v.Field("hand", hand);
}

void SteerHint::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_done", _done);
    v.Field("_showing", _showing);
    v.Field("_alpha", _alpha);
    v.Field("_ended", _ended);
    v.Field("_dragged", _dragged);
}

void SteerHint::OnEnable() {
    // A missing key reads as 0, meaning the player has not steered yet.
    _done = fc::Preferences::Main().GetInt(KEY_STEERED, 0) != 0;
    EventManager::OnEnded.Add(this, &SteerHint::LevelEnded);
    EventManager::OnSceneLoaded.Add(this, &SteerHint::LevelLoaded);
}

void SteerHint::OnDisable() {
    EventManager::OnEnded.Remove(this, &SteerHint::LevelEnded);
    EventManager::OnSceneLoaded.Remove(this, &SteerHint::LevelLoaded);
}

void SteerHint::Steered() {
    _done = true;
    fc::Preferences::Main().SetInt(KEY_STEERED, 1);
}

// A drag steers as the arrows do; a tap that wobbles a pixel or two is not a steer.
bool SteerHint::FingerSteered() {
    const fc::Input& input = GetWorld().GetInput();
    // A width of zero would make the division below fail, so 1 stands in for it.
    float width = input.ScreenSize().x > 0 ? input.ScreenSize().x : 1;
    // Measured from positions: a scripted finger carries no deltas.
    for (const fc::PointerEvent& e : input.PointerEvents()) {
        // The press itself adds no travel; it only sets the point from which later moves are
        // measured.
        if (e.kind == fc::PointerEvent::Down) {
            _finger = e.id;
        } else if (e.id == _finger) {
            // Absolute steps, so moving left and then right adds up instead of cancelling out.
            _dragged += std::fabs(e.position.x - _fingerX) / width;
        }
        _fingerX = e.id == _finger ? e.position.x : _fingerX;
        if (e.kind == fc::PointerEvent::Up && e.id == _finger) _finger = -1;
    }
    // On a screen 1080 pixels wide this is about 32 pixels.
    constexpr float kSteer = 0.03f;
    return _dragged >= kSteer;
}

void SteerHint::OnFrame() {
    // Unscaled, so the hint keeps moving when game time is slowed or stopped.
    float dt = GetTime().unscaledDeltaTime;
    _showing = !_done && !_ended && LevelManager::IsLoaded() && LevelManager::CurrentLevel() == 1;
    if (_showing && (GetWorld().GetInput().GetAxis("Horizontal") != 0 || FingerSteered())) Steered();
    // Steered may just have set _done; checking again starts the fade-out in this same frame.
    _showing = _showing && !_done;
    // Fades in over half a second and out over a third.
    _alpha += (_showing ? dt / 0.5f : -dt / 0.33f);
    _alpha = _alpha < 0 ? 0 : (_alpha > 1 ? 1 : _alpha);
    if (auto* group = GetComponent<fc::CanvasGroup>()) group->SetAlpha(_alpha);
    // The clock stands still while the hint is invisible.
    if (_alpha <= 0) return;
    _clock += dt;
    const HudSettings& s = settings ? *settings : HudSettings::Defaults();
    float swing = s.hintSwing, period = s.hintPeriod;
    // With the default swing of 140 and period of 1.6 s, x is 140 at 0.4 s, 0 at 0.8 s and -140 at
    // 1.2 s. The height is left alone.
    if (hand) hand->SetPosition({swing * std::sin(_clock * 6.2831853f / period), hand->Position().y});
}

}  // namespace UI
