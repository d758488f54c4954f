#pragma once
// An obstacle's thump and swish, heard from how it moves: a swish when it starts moving fast, a
// thump when fast movement stops at once (a hammer hitting the board). Speed counts both sliding
// and turning (turning at `radius` units from the pivot). A bouncing landing thumps once: the
// bounces within `settle` seconds of a thump stay silent.
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Sound {

class SoundOnMotion final : public fc::Component {
    FC_COMPONENT(SoundOnMotion)
public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnFrame() override;

private:
    std::string thumpClip = "thump";
    std::string swishClip = "swish";
    float radius = 2;
    float fastSpeed = 6;  // units a second that count as a fast move
    float volume = 0.8f;
    float settle = 0.45f;

    fc::Vec3 _lastPosition;
    fc::Quat _lastRotation;
    float _speed = 0;
    bool _fast = false;
    bool _primed = false;  // the first frame only records where it is (placing is no motion)
    float _quiet = 0;      // seconds left of the settle after a thump
};

}  // namespace Sound
