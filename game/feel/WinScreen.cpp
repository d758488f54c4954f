#include "game/feel/WinScreen.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/finale/Blender.h"
#include "game/finale/WeighingScale.h"
#include "game/flow/EventManager.h"
#include "game/flow/LevelManager.h"

namespace Feel {

FC_REGISTER_COMPONENT(WinScreen);

namespace {
void PopIn(fc::Transform& t, float seconds) {
    fc::tween::Kill(t);
    t.SetLocalScale({0.01f, 0.01f, 1});
    fc::tween::ScaleTo(t, 1.0f, seconds).SetEase(fc::Ease::OutBack).SetIgnoreTimeScale();
}

std::string FruitsText(int n) { return std::to_string(n) + (n == 1 ? " FRUIT" : " FRUITS"); }
}  // namespace

void WinScreen::Fields(fc::FieldVisitor& v) {
    v.Field("celebration", celebration);
    v.Field("panel", panel);
    v.Field("panelRect", panelRect);
    v.Field("wideAnchor", wideAnchor);
    v.Field("tallAnchor", tallAnchor);
    v.Field("tallOffset", tallOffset);
    v.Field("tally", tally);
    v.Field("result", result);
    v.Field("best", best);
    v.Field("countDelay", countDelay);
    v.Field("secondsPerFruit", secondsPerFruit);
    v.Field("shortestCount", shortestCount);
    v.Field("longestCount", longestCount);
    v.Field("tick", tick);
    v.Field("bestColor", bestColor);
}

void WinScreen::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_shown", _shown);
    v.Field("_counting", _counting);
    v.Field("_best", _best);
    v.Field("_newBest", _newBest);
    v.Field("_wins", _wins);
}

void WinScreen::OnEnable() {
    if (UI::Celebration* c = celebration.Get()) c->OnWon.Add(this, &WinScreen::Show);
    EventManager::OnSceneLoaded.Add(this, &WinScreen::Hide);
    Hide();
}

void WinScreen::OnDisable() {
    if (UI::Celebration* c = celebration.Get()) c->OnWon.Remove(this, &WinScreen::Show);
    EventManager::OnSceneLoaded.Remove(this, &WinScreen::Hide);
}

void WinScreen::Hide() {
    if (fc::SceneObject* p = panel.Get()) p->SetActive(false);
    _counting = false;
    _shown = _target = 0;
}

void WinScreen::Show(int fruits) {
    ++_wins;
    _target = std::max(0, fruits);
    _shown = 0;
    _clock = -countDelay;
    _countTime = std::clamp(secondsPerFruit * static_cast<float>(_target), shortestCount, longestCount);
    _counting = true;

    // The best crowd of this level so far, this run's included.
    fc::Preferences& prefs = fc::Preferences::Main();
    const std::string key = BestKey(LevelManager::CurrentLevel());
    const int before = prefs.GetInt(key, 0);
    _newBest = before > 0 && _target > before;
    _best = std::max(before, _target);
    if (_best != before) prefs.SetInt(key, _best);

    fc::SceneObject* p = panel.Get();
    if (!p) return;
    if (fc::UiRect* rect = panelRect.Get()) {
        const fc::Vec2 screen = GetWorld().GetInput().ScreenSize();
        const bool wide = screen.x >= screen.y;
        rect->SetAnchor(wide ? wideAnchor : tallAnchor);
        rect->SetPosition(wide ? fc::Vec2{} : tallOffset);
    }
    p->SetActive(true);
    PopIn(p->GetTransform(), 0.35f);
    if (fc::UiText* t = tally.Get()) t->SetText(FruitsText(0));
    for (fc::UiText* line : {result.Get(), best.Get()})
        if (line) line->GetSceneObject().SetActive(false);
}

// The count runs on real time, fast at first and slowing to the last fruit.
void WinScreen::OnFrame() {
    if (!_counting) return;
    _clock += GetTime().unscaledDeltaTime;
    if (_clock < 0) return;
    const float u = std::min(1.0f, _clock / std::max(0.01f, _countTime));
    const int shown = static_cast<int>(static_cast<float>(_target) * (1 - (1 - u) * (1 - u)) + 0.5f);
    if (shown != _shown) Tick(shown);
    if (u >= 1) Finish();
}

void WinScreen::Tick(int shown) {
    _shown = shown;
    if (fc::UiText* t = tally.Get()) t->SetText(FruitsText(shown));
    if (!tick.empty() && _target > 0)
        fc::audio::AudioSystem::Of(GetWorld())
            .Play(tick, 0.5f, 1.0f + 0.6f * static_cast<float>(shown) / static_cast<float>(_target), false,
                  fc::audio::Bus::Effects, 0.045f);
}

void WinScreen::Finish() {
    _counting = false;
    if (_shown != _target) Tick(_target);
    if (fc::UiText* t = tally.Get()) {
        fc::tween::Kill(t->GetTransform(), true);
        fc::tween::PunchScale(t->GetTransform(), {0.25f, 0.25f, 0}, 0.3f, 6, 0.6f).SetIgnoreTimeScale();
    }
    if (fc::UiText* line = result.Get()) {
        fc::Color color = line->GetColor();
        const std::string what = WhatItMade(color);
        line->SetText(what);
        line->SetColor(color);
        line->GetSceneObject().SetActive(!what.empty());
        if (!what.empty()) PopIn(line->GetTransform(), 0.3f);
    }
    if (fc::UiText* line = best.Get()) {
        line->SetText(_newBest ? "NEW BEST!" : "BEST " + std::to_string(_best));
        line->SetColor(bestColor);
        line->GetSceneObject().SetActive(true);
        PopIn(line->GetTransform(), 0.3f);
    }
}

// The scale's grade and the weight it counted, or the juice in its own colour.
std::string WinScreen::WhatItMade(fc::Color& color) const {
    if (const auto* scale = GetWorld().FindObjectOfType<Finale::WeighingScale>()) {
        const std::string grade = scale->GetResults(scale->CurrentWeight());
        if (grade.empty()) return {};
        color = scale->GetResultColor(grade);
        return grade + "  " + Finale::WeighingScale::WeightText(scale->CurrentWeight());
    }
    if (const Finale::Blender* blender = Finale::Blender::Instance()) {
        // A little lighter than the juice itself, so a dark juice still reads over the scenery.
        const fc::Color juice = blender->TargetColor();
        color = {juice.r + (1 - juice.r) * 0.3f, juice.g + (1 - juice.g) * 0.3f, juice.b + (1 - juice.b) * 0.3f, 1};
        return "FRESH JUICE!";
    }
    return {};
}

}  // namespace Feel
