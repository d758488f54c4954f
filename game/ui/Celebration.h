#pragma once
// How the end of a level feels: a won level throws confetti in the environment's colours over
// the crowd and pops a "LEVEL COMPLETE!" banner when its finale shows the result (the grade above
// the scale, the juice poured into the cup; at completion for a finale that shows none), held
// until the next level; a lost one greys the screen for a moment under "LEVEL FAILED", what took
// the last fruit and how far the crowd got, before the retry panel. Cleared
// when the next level loads.
#include <string>

#include "engine/base/Callbacks.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/HudSettings.h"

namespace UI {

class Celebration final : public fc::Component {
    FC_COMPONENT(Celebration)
public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // A won level's celebration has begun, with the fruits that finished (the cheer and the win
    // screen grow with them).
    fc::Callbacks<int> OnWon;

    void Won();
    void Lost();
    void Clear();
    fc::SceneObject* Burst() const { return _burst.Get(); }

private:
    void OnCompleted();
    void ThrowConfetti();
    std::string WhatHappened() const;
    static void PopIn(fc::UiRect& rect, float seconds);

    fc::Ref<HudSettings> settings;
    fc::Ref<fc::UiRect> banner;
    fc::Ref<fc::CanvasGroup> dim;
    // "LEVEL FAILED" and, below it, what happened and how far the crowd got.
    fc::Ref<fc::UiRect> failBanner;
    fc::Ref<fc::UiText> failReason;
    fc::Ref<fc::SceneObject> confetti;  // template
    fc::Ref<fc::SceneObject> _burst;    // the confetti thrown for this level, gone with it
    int _celebrations = 0;
    bool _won = false;  // this level's win is celebrated: once, whatever shows it
    bool _dimmed = false;
    float _party = 0;  // how many times the confetti template's pieces the last win threw
};

}  // namespace UI
