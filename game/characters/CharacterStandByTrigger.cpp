/*
 * Turns the first touch by an object on the ally layer into a JoinGroup call on its own character,
 * then switches its object off. OnCreate decides whether it is needed at all: below a CrowdCarrier
 * it goes inactive at once and leaves the character reference empty.
 */
#include "game/characters/CharacterStandByTrigger.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/CharacterType.h"
#include "game/characters/CrowdCarrier.h"
#include "game/characters/GameCharacter.h"

namespace Characters {

FC_REGISTER_COMPONENT(CharacterStandByTrigger);

GameCharacter* CharacterStandByTrigger::Character() const { return character.Get(); }

void CharacterStandByTrigger::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::SphereCollider>()) o.AddComponent<fc::SphereCollider>();
}

void CharacterStandByTrigger::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("sphereCollider", sphereCollider);
    v.LayerField("allyLayer", allyLayer);
    v.Field("character", character);
}

void CharacterStandByTrigger::OnCreate() {
    sphereCollider = GetComponent<fc::SphereCollider>();
    if (GetComponentInParent<CrowdCarrier>()) {
        GetSceneObject().SetActive(false);
        return;
    }
    if (fc::SphereCollider* sphere = sphereCollider.Get()) sphere->SetIsTrigger(true);
    allyLayer = fc::LayerMask::NameToLayer(CharacterTypeName(CharacterType::Ally));
    character = GetComponentInParent<GameCharacter>();
}

void CharacterStandByTrigger::OnTriggerEntry(fc::Collider& other) {
    GameCharacter* c = character.Get();
    if (!c) return;
    fc::SceneObject& entering = other.GetSceneObject();
    // Layers are compared by number, so strangers and scenery pass without effect. Collect moves a
    // recruit to the ally layer, which lets it pick up others in turn.
    if (entering.Layer() != allyLayer) return;
    // The ally's parent is the crowd's transform, so the recruit becomes its sibling.
    c->JoinGroup(entering.GetTransform().Parent());
    GetSceneObject().SetActive(false);
}

}  // namespace Characters
