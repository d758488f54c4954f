#include "game/ui/Celebration.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/sched/SchedulerSystem.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/crowd/GroupManager.h"
#include "game/finale/FinaleResult.h"
#include "game/flow/EventManager.h"
#include "game/ui/EnvironmentPalette.h"
#include "game/ui/TrackProgressBar.h"

namespace UI {

FC_REGISTER_COMPONENT(Celebration);

void Celebration::Fields(fc::FieldVisitor& v) {
    v.Field("settings", settings);
    v.Field("banner", banner);
    v.Field("dim", dim);
    v.Field("confetti", confetti);
    v.Field("failBanner", failBanner);
    v.Field("failReason", failReason);
}

void Celebration::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_celebrations", _celebrations);
    v.Field("_burst", _burst);
    v.Field("_won", _won);
    v.Field("_dimmed", _dimmed);
    v.Field("_party", _party);
}

void Celebration::OnEnable() {
    Finale::FinaleResult::OnShown.Add(this, &Celebration::Won);
    EventManager::OnCompleted.Add(this, &Celebration::OnCompleted);
    EventManager::OnFailed.Add(this, &Celebration::Lost);
    EventManager::OnSceneLoaded.Add(this, &Celebration::Clear);
    Clear();
}

void Celebration::OnDisable() {
    Finale::FinaleResult::OnShown.Remove(this, &Celebration::Won);
    EventManager::OnCompleted.Remove(this, &Celebration::OnCompleted);
    EventManager::OnFailed.Remove(this, &Celebration::Lost);
    EventManager::OnSceneLoaded.Remove(this, &Celebration::Clear);
}

// The first fruit over the line completes a juice level long before the juice is poured; a
// finale without a result to show is celebrated at once.
void Celebration::OnCompleted() {
    if (!Finale::FinaleResult::ComesAfterCompletion(GetWorld())) Won();
}

void Celebration::Clear() {
    if (banner) {
        fc::tween::Kill(banner->GetTransform());
        banner->GetSceneObject().SetActive(false);
    }
    if (dim) {
        fc::tween::Kill(*dim);
        dim->SetAlpha(0);
    }
    if (failBanner) {
        fc::tween::Kill(failBanner->GetTransform());
        failBanner->GetSceneObject().SetActive(false);
    }
    // Confetti thrown for the level just left does not fall over the next one.
    if (fc::SceneObject* burst = _burst.Get()) GetWorld().Destroy(burst);
    _burst = nullptr;
    _dimmed = false;
    _won = false;
}

void Celebration::Won() {
    if (_won) return;
    _won = true;
    ++_celebrations;
    const HudSettings& s = settings ? *settings : HudSettings::Defaults();
    if (banner) PopIn(*banner, s.bannerTime);
    ThrowConfetti();
    int finished = 0;
    if (auto* group = Player::Group::GroupManager::Instance())
        for (const auto& fruit : group->Fruits())
            if (fruit && fruit->IsAlive()) ++finished;
    OnWon.Raise(finished);
}

void Celebration::PopIn(fc::UiRect& rect, float seconds) {
    fc::Transform& t = rect.GetTransform();
    rect.GetSceneObject().SetActive(true);
    t.SetLocalScale({0.01f, 0.01f, 1});
    fc::tween::ScaleTo(t, 1.0f, seconds).SetEase(fc::Ease::OutBack).SetIgnoreTimeScale();
}

std::string Celebration::WhatHappened() const {
    auto* group = Player::Group::GroupManager::Instance();
    std::string what;
    if (group && !group->Fruits().empty())
        what = "The crowd ran out of track";
    else if (const std::string lost = group ? group->LostTo() : ""; lost == "gate")
        what = "A gate took your last fruit";
    else if (lost == "tool")
        what = "The kitchen tools got every fruit";
    else if (lost == "fall")
        what = "Your last fruit fell off the track";
    else if (lost == "water")
        what = "Your last fruit fell in the water";
    else
        what = "Every fruit is gone";
    if (auto* bar = GetWorld().FindObjectOfType<TrackProgressBar>())
        what += "\n" + std::to_string(static_cast<int>(bar->Progress() * 100 + 0.5f)) + "% of the way there";
    return what;
}

void Celebration::Lost() {
    const HudSettings& s = settings ? *settings : HudSettings::Defaults();
    if (failReason) failReason->SetText(WhatHappened());
    if (failBanner) PopIn(*failBanner, s.bannerTime);
    if (!dim) return;
    _dimmed = true;
    fc::tween::Fade(*dim, s.failDimAlpha, s.failDimTime).SetIgnoreTimeScale();
}

void Celebration::ThrowConfetti() {
    fc::SceneObject* prototype = confetti.Get();
    auto* group = Player::Group::GroupManager::Instance();
    if (!prototype || !group) return;
    fc::Vec3 at = group->GetTransform().Position() + fc::Vec3{0, 1.5f, 0};
    fc::SceneObject* burst = GetWorld().Instantiate(*prototype, at, prototype->GetTransform().Rotation());
    if (!burst) return;
    _burst = burst;
    // Each piece of the burst takes a colour of the environment in turn.
    auto* palette = GetWorld().FindObjectOfType<EnvironmentPalette>();
    std::vector<fc::ParticleSystem*> systems;
    burst->GetComponentsInChildren<fc::ParticleSystem>(systems);
    // The bigger the crowd that made it, the bigger the party: from half the template's pieces for
    // a handful of fruits to three times as many, thrown higher, for a crowd of a hundred.
    const float party = std::clamp(0.5f + static_cast<float>(group->Fruits().size()) / 40.0f, 0.5f, 3.0f);
    _party = party;
    for (auto* p : systems) {
        p->burstCount = static_cast<int>(static_cast<float>(p->burstCount) * party);
        p->maxParticles = std::max(p->maxParticles, p->burstCount);
        p->startSpeed *= 0.8f + 0.2f * party;
    }
    if (palette && !palette->Colors().empty())
        for (size_t i = 0; i < systems.size(); ++i)
            systems[i]->startColor = palette->Colors()[i % palette->Colors().size()];
    for (auto* p : systems) p->Play(false);
    fc::Ref<fc::SceneObject> gone(burst);
    if (auto* routines = fc::SchedulerSystem::Current())
        routines->After(
            4.0f,
            [gone] {
                if (gone) gone->GetWorld().Destroy(gone.Get());
            },
            fc::RoutineChannel::Slow);
}

}  // namespace UI
