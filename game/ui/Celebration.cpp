#include "game/ui/Celebration.h"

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

namespace UI {

FC_REGISTER_COMPONENT(Celebration);

void Celebration::Fields(fc::FieldVisitor& v) {
    v.Field("settings", settings);
    v.Field("banner", banner);
    v.Field("dim", dim);
    v.Field("confetti", confetti);
}

void Celebration::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_celebrations", _celebrations);
    v.Field("_won", _won);
    v.Field("_dimmed", _dimmed);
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
    _dimmed = false;
    _won = false;
}

void Celebration::Won() {
    if (_won) return;
    _won = true;
    ++_celebrations;
    const HudSettings& s = settings ? *settings : HudSettings::Defaults();
    if (banner) {
        fc::Transform& t = banner->GetTransform();
        banner->GetSceneObject().SetActive(true);
        t.SetLocalScale({0.01f, 0.01f, 1});
        fc::tween::ScaleTo(t, 1.0f, s.bannerTime).SetEase(fc::Ease::OutBack).SetIgnoreTimeScale();
    }
    ThrowConfetti();
}

void Celebration::Lost() {
    const HudSettings& s = settings ? *settings : HudSettings::Defaults();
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
    // Each piece of the burst takes a colour of the environment in turn.
    auto* palette = GetWorld().FindObjectOfType<EnvironmentPalette>();
    std::vector<fc::ParticleSystem*> systems;
    burst->GetComponentsInChildren<fc::ParticleSystem>(systems);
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
