#pragma once
// What a won level shows under its "LEVEL COMPLETE!" banner: the fruits that finished, counted
// up one by one with a rising tick, then what they made (the scale's grade and weight, or the
// juice in its own colour) and the best crowd this level has seen, kept in the saved
// preferences ("NEW BEST!" when this run beat it). Hidden again when the next level loads.
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/Celebration.h"

namespace Feel {

class WinScreen final : public fc::Component {
    FC_COMPONENT(WinScreen)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Show(int fruits);
    void Hide();

    int Shown() const { return _shown; }
    int Target() const { return _target; }
    bool Counting() const { return _counting; }
    int Best() const { return _best; }
    bool NewBest() const { return _newBest; }
    // The saved-preferences key of a level's best crowd.
    static std::string BestKey(int level) { return "best" + std::to_string(level); }

private:
    void Tick(int shown);
    void Finish();
    std::string WhatItMade(fc::Color& color) const;

    fc::Ref<UI::Celebration> celebration;
    fc::Ref<fc::SceneObject> panel;
    // Beside the finale on a wide screen, just above the next button on an upright one: the
    // finale's own result (the grade, the scale's display, the cup) keeps the screen's middle.
    fc::Ref<fc::UiRect> panelRect;
    fc::Vec2 wideAnchor{0.82f, 0.52f};
    fc::Vec2 tallAnchor{0.5f, 0.2f};
    fc::Vec2 tallOffset{0, 190};  // layout units from the tall anchor
    fc::Ref<fc::UiText> tally;
    fc::Ref<fc::UiText> result;
    fc::Ref<fc::UiText> best;
    float countDelay = 0.35f;  // seconds after the banner pops
    float secondsPerFruit = 0.012f;
    float shortestCount = 0.6f, longestCount = 1.8f;
    std::string tick = "scale_tick";  // a clip of the sound bank, rising with the count
    fc::Color bestColor{1, 0.86f, 0.2f, 1};

    int _target = 0;  // fruits that finished
    int _shown = 0;   // the count on the screen
    bool _counting = false;
    float _clock = 0;
    float _countTime = 0;
    int _best = 0;
    bool _newBest = false;
    int _wins = 0;
};

}  // namespace Feel
