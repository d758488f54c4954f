#include "game/finale/Blender.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/characters/GameCharacter.h"
#include "game/core/CustomLogger.h"
#include "game/core/RunState.h"
#include "game/finale/ColorCombiner.h"
#include "game/finale/ParticleToggle.h"

namespace Finale {

FC_REGISTER_COMPONENT(Blender);

using Utilities::Helpers::CustomLogger;

Blender* Blender::Instance() { return RunState::CurrentOne<Blender>(); }

void Blender::Fields(fc::FieldVisitor& v) {
    LiquidContainer::Fields(v);
    v.Field("blade", blade);
    v.Field("bladeSpinDuration", bladeSpinDuration);
    v.Field("shake", shake);
    v.Field("shakeIntensity", shakeIntensity);
    v.Field("shakeDuration", shakeDuration);
    v.Field("startPoint", startPoint);
    v.Field("endPoint", endPoint);
    v.Field("endPointTarget", endPointTarget);
    v.Field("endPointMoveDownDuration", endPointMoveDownDuration);
    v.Field("endPointMoveDownDelay", endPointMoveDownDelay);
    v.Field("startPointMoveDownDuration", startPointMoveDownDuration);
    v.Field("startPointMoveDownDelay", startPointMoveDownDelay);
}

void Blender::RuntimeFields(fc::FieldVisitor& v) {
    LiquidContainer::RuntimeFields(v);
    v.Field("characters", characters);
    v.Field("_isOn", _isOn);
    v.Field("_lineRenderer", _lineRenderer);
    v.Field("_particle", _particle);
    v.Field("_particleRenderer", _particleRenderer);
}

// Adds the line renderer only when the object has none, so one set up in the scene keeps its
// settings.
void Blender::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::LineRenderer>()) o.AddComponent<fc::LineRenderer>();
}

void Blender::OnCreate() {
    RunState::Of(GetWorld()).One<Blender>() = this;
    Register(*this);
    _lineRenderer = GetComponent<fc::LineRenderer>();
    characters.clear();
    _particle = GetComponentInChildren<fc::ParticleSystem>(true);
    _particleRenderer = _particle ? _particle->GetRenderer() : nullptr;
}

void Blender::OnEnable() {
    ToggleState();
    ToggleLine();
}

void Blender::OnFrame() {
    fc::LineRenderer* line = _lineRenderer.Get();
    // A hidden line needs no update. While it shows, its ends must be copied every frame because
    // the tweens move the transforms, not the line.
    if (!line || !line->Enabled()) return;
    if (fc::Transform* s = startPoint.Get()) line->SetPosition(0, s->Position());
    if (fc::Transform* e = endPoint.Get()) line->SetPosition(1, e->Position());
}

fc::LineRenderer* Blender::Stream() const { return _lineRenderer.Get(); }
fc::ParticleSystem* Blender::Particles() const { return _particle.Get(); }

void Blender::ModifyCharacterList(Characters::GameCharacter* character, bool add) {
    // A null character takes out an entry whose character is gone.
    if (!character && add) return;
    // Compares live pointers, so a null argument matches the first entry whose character is gone.
    // Each call removes one such entry, and several need several calls.
    auto it = std::find_if(characters.begin(), characters.end(), [&](const auto& c) { return c.Get() == character; });
    if (add) {
        if (it == characters.end()) characters.emplace_back(character);
    } else if (it != characters.end()) {
        // Erasing invalidates iterators into CharacterList(), so a caller must not remove entries
        // while looping over it.
        characters.erase(it);
    }
}

void Blender::SetCharacterList(const std::vector<Characters::GameCharacter*>& list) {
    characters.clear();
    for (Characters::GameCharacter* c : list) characters.emplace_back(c);
}

void Blender::Fill() {
    std::vector<fc::Color> colors;
    colors.reserve(characters.size());
    // A character destroyed while listed has no colour left to give.
    for (const auto& c : characters)
        if (Characters::GameCharacter* character = c.Get()) colors.push_back(character->MainColor());
    // The empty case is handled here, so Combine receives at least one colour.
    fc::Color color = colors.empty() ? EMPTY_COLOR : Utilities::Helpers::ColorCombiner::Combine(colors);
    // The target colour is set before the container's fill starts at the end of this method.
    SetTargetColor(color);
    if (fc::LineRenderer* line = _lineRenderer.Get()) line->GetMaterial()->SetColor(color);
    if (fc::ParticleRenderer* r = _particleRenderer.Get()) r->GetMaterial()->SetColor(color);
    ToggleParticles(Particles());
    LiquidContainer::Fill();
}

void Blender::ToggleState() {
    // The flag flips first, so blade and shake both receive the new state.
    _isOn = !_isOn;
    SpinBlade(_isOn);
    if (shake) Shake(_isOn);
}

void Blender::SpinBlade(bool on) {
    fc::Transform* b = blade.Get();
    if (!b) {
        CustomLogger::LogWarning(this, "missing blade reference");
        return;
    }
    if (on) {
        // Each loop adds a further full turn to the last, giving a steady spin without a jump
        // back. At 0.5 s a turn that is two turns a second, until the tween is killed.
        fc::tween::LocalRotate(*b, {0, 360, 0}, bladeSpinDuration)
            .SetRelative()
            .SetEase(fc::Ease::Linear)
            .SetLoops(-1, fc::LoopType::Incremental);
    } else if (fc::tween::IsTweening(*b)) {
        // The loop count of -1 never runs out, so switching off has to kill the tween.
        fc::tween::Kill(*b);
    }
}

void Blender::Shake(bool on) {
    fc::Transform& self = GetTransform();
    if (on) {
        fc::tween::ShakeRotation(self, shakeDuration, shakeIntensity, 10, 90, true)
            .SetEase(fc::Ease::Linear)
            .SetLoops(-1, fc::LoopType::Incremental);
        return;
    }
    // The shake loops without end as well and stops only here.
    if (fc::tween::IsTweening(self)) fc::tween::Kill(self);
    ToggleParticles(Particles());
}

void Blender::ToggleLine() {
    if (fc::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(!line->Enabled());
}

void Blender::StartPouring() {
    ToggleLine();
    fc::Transform* s = startPoint.Get();
    fc::Transform* e = endPoint.Get();
    if (!s || !e) {
        CustomLogger::LogWarning(this, "missing startPoint or endPoint reference");
        return;
    }
    // With the default times the lower end moves from 0.2 s to 0.5 s, and the upper end follows
    // from 1.8 s to 2.3 s. Both head for the same local position, so the stream first stretches
    // out and then runs dry from the top.
    fc::tween::LocalMove(*e, endPointTarget, endPointMoveDownDuration)
        .SetDelay(endPointMoveDownDelay)
        .SetEase(fc::Ease::Linear);
    fc::tween::LocalMove(*s, endPointTarget, startPointMoveDownDuration)
        .SetDelay(startPointMoveDownDelay)
        .SetEase(fc::Ease::Linear)
        .OnComplete([self = fc::Ref<Blender>(this)] {
            if (Blender* b = self.Get()) b->ToggleLine();
        });
}

}  // namespace Finale
