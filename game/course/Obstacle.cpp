#include "game/course/Obstacle.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/ValueTweens.h"
#include "game/characters/GameCharacter.h"
#include "game/flow/EventManager.h"

namespace Level::Obstacles {

FC_REGISTER_COMPONENT(Obstacle);

Obstacle::Obstacle() : startPosition(StartPosition::A), withGap(false), gapDistance(0) {}

void Obstacle::Fields(fc::FieldVisitor& v) {
    v.Field("startPosition", startPosition);
    v.Field("withGap", withGap);
    v.Field("gapDistance", gapDistance);
}

// The template makes the box a trigger volume; the component leaves it as it is.
void Obstacle::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::BoxCollider>()) o.AddComponent<fc::BoxCollider>();
}

void Obstacle::OnEnable() { EventManager::OnEnded.Add(this, &Obstacle::Stop); }

void Obstacle::OnDisable() { EventManager::OnEnded.Remove(this, &Obstacle::Stop); }

void Obstacle::Stop() {
    if (fc::tween::IsTweening(GetTransform())) fc::tween::Kill(GetTransform());
}

// No cool-down: a fruit dies whenever it touches the tool, moving, resting or frozen.
void Obstacle::OnTriggerEntry(fc::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* character = other.GetComponent<Characters::GameCharacter>()) character->Kill();
}

}  // namespace Level::Obstacles
