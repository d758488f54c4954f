#include "game/sound/SoundOnTrigger.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/Gate.h"

namespace Sound {

FC_REGISTER_COMPONENT(SoundOnTrigger);

void SoundOnTrigger::Fields(fc::FieldVisitor& v) {
    v.Field("tag", tag);
    v.Field("once", once);
    v.Field("pitchByGate", pitchByGate);
}

void SoundOnTrigger::RuntimeFields(fc::FieldVisitor& v) { v.Field("_played", _played); }

void SoundOnTrigger::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::audio::AudioSource>()) o.AddComponent<fc::audio::AudioSource>();
}

float SoundOnTrigger::GatePitch() const {
    const auto* gate = GetComponent<Level::Gates::Gate>();
    if (!gate) return 1;
    float v = static_cast<float>(gate->CurrentValue());
    using Op = Utilities::Enums::MathOperation;
    // An Add gate of 5 gives 1 + 0.3 = 1.3, and from 10 upwards the cap holds it at 1.6. A Divide
    // gate of 2 gives 0.85 - 0.16 = 0.69; without the floor a large divisor would bring the pitch
    // to zero or below.
    switch (gate->Operation()) {
        case Op::Add: return std::min(1.6f, 1.0f + 0.06f * v);
        case Op::Multiply: return std::min(2.0f, 1.15f + 0.15f * v);
        case Op::Subtract: return std::max(0.6f, 0.9f - 0.05f * v);
        case Op::Divide: return std::max(0.5f, 0.85f - 0.08f * v);
        case Op::Unset: return 1;
    }
    return 1;
}

void SoundOnTrigger::OnTriggerEntry(fc::Collider& other) {
    if (once && _played) return;
    // The gate of a pair the crowd did not take gives nothing, and so says nothing.
    if (const auto* gate = GetComponent<Level::Gates::Gate>(); gate && gate->UsedUp()) return;
    if (!tag.empty() && !other.CompareTag(tag)) return;
    auto* source = GetComponent<fc::audio::AudioSource>();
    if (!source) return;
    _played = true;
    if (pitchByGate)
        source->PlayAtPitch(GatePitch());
    else
        source->Play();
}

}  // namespace Sound
