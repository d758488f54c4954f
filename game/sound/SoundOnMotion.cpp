/*
 * Derives a speed from the change in position and rotation between frames and plays one clip when
 * it rises past fastSpeed and another when it drops sharply. _fast remembers that a fast move is
 * under way, _speed holds the previous frame's speed, and _quiet counts down the silence after a
 * thump.
 */
#include "game/sound/SoundOnMotion.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace Sound {

FC_REGISTER_COMPONENT(SoundOnMotion);

void SoundOnMotion::Fields(fc::FieldVisitor& v) {
    v.Field("thumpClip", thumpClip);
    v.Field("swishClip", swishClip);
    v.Field("radius", radius);
    v.Field("fastSpeed", fastSpeed);
    v.Field("volume", volume);
    v.Field("settle", settle);
}

void SoundOnMotion::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_speed", _speed);
    v.Field("_fast", _fast);
    v.Field("_quiet", _quiet);
}

// Starts afresh, so movement made while disabled is not heard as a fast move.
void SoundOnMotion::OnEnable() {
    _lastPosition = GetTransform().Position();
    _lastRotation = GetTransform().Rotation();
    _speed = 0;
    _fast = false;
    _primed = false;
    _quiet = 0;
}

void SoundOnMotion::OnFrame() {
    float dt = GetTime().deltaTime;
    // Avoids dividing by zero while time stands still.
    if (dt <= 0) return;
    fc::Vec3 p = GetTransform().Position();
    fc::Quat r = GetTransform().Rotation();
    float degrees = fc::Quat::Angle(_lastRotation, r);
    // The constant is pi / 180, so turning counts as arc length: 90 degrees at radius 2 adds about
    // 3.14 units.
    float moved = (p - _lastPosition).Length() + radius * degrees * 0.0174532925f;
    _lastPosition = p;
    _lastRotation = r;
    if (!_primed) {
        _primed = true;
        return;
    }
    float speed = moved / dt;
    // Speed is still tracked during the settle, but _fast stays false, so a bounce cannot thump.
    if (_quiet > 0) {
        _quiet -= dt;
        _fast = false;
        _speed = speed;
        return;
    }
    auto& audio = fc::audio::AudioSystem::Of(GetWorld());
    // With fastSpeed 6, a rise to 8 swishes. A next frame at 1.5 is under a quarter of 8 and
    // thumps; one at 2.5 is not, but lies under 3 and ends the move silently.
    if (!_fast && speed > fastSpeed) {
        _fast = true;
        if (!swishClip.empty()) audio.Play(swishClip, volume * 0.6f, 1, false, fc::audio::Bus::Effects, 0.05f);
    } else if (_fast && speed < _speed * 0.25f) {
        _fast = false;
        if (!thumpClip.empty()) audio.Play(thumpClip, volume, 1, false, fc::audio::Bus::Effects, 0.05f);
        _quiet = settle;
    } else if (_fast && speed < fastSpeed * 0.5f) {
        _fast = false;  // slowed down gently: no hit
    }
    _speed = speed;
}

}  // namespace Sound
