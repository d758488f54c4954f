#include "game/course/Obstacle.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/ValueTweens.h"
#include "game/characters/GameCharacter.h"
#include "game/core/CourseElement.h"
#include "game/flow/EventManager.h"

namespace Level::Obstacles {

FC_REGISTER_COMPONENT(Obstacle);
// Every tool is one: what differs between them is where each is dangerous.
FC_COURSE_ELEMENT(Obstacle,
                  {.kind = Level::Course::ElementKind::Obstacle,
                   .what = "a kitchen tool",
                   .placedBySlot = true,
                   .dangerAcross = [](const fc::Component& c,
                                      float seconds) { return static_cast<const Obstacle&>(c).DangerAcross(seconds); },
                   .problems =
                       [](const fc::Component& c, std::vector<Level::Course::ElementProblem>& out) {
                           if (std::string why = static_cast<const Obstacle&>(c).Problem(); !why.empty())
                               out.push_back({&c.GetSceneObject(), why});
                       }});

void Obstacle::Fields(fc::FieldVisitor& v) {
    v.Field("startPosition", startPosition);
    v.Field("withGap", withGap);
    v.Field("gapDistance", gapDistance);
}

void Obstacle::PositionField(fc::FieldVisitor& v) { v.Field("position", position); }

float Obstacle::DangerAcross(float) const { return position == Position::Left ? -2.0f : 2.0f; }

// The template makes the box a trigger volume; the component leaves it as it is.
void Obstacle::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::BoxCollider>()) o.AddComponent<fc::BoxCollider>();
}

void Obstacle::OnEditorValidate() {
    const int layer = fc::LayerMask::NameToLayer("Obstacle");
    if (layer >= 0 && GetSceneObject().Layer() != layer) GetSceneObject().SetLayer(layer);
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
