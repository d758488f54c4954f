#include "game/characters/CharacterExploder.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/characters/ExploderEffect.h"
#include "game/characters/GameCharacter.h"
#include "game/characters/PaintSplatter.h"
#include "game/flow/Settings.h"

namespace Characters {

FC_REGISTER_COMPONENT(CharacterExploder);

namespace {
constexpr float kSplashLift = 0.01f;
}

void CharacterExploder::Fields(fc::FieldVisitor& v) { v.Field("offset", offset); }

void CharacterExploder::RuntimeFields(fc::FieldVisitor& v) { v.Field("gameCharacter", gameCharacter); }

void CharacterExploder::OnCreate() { gameCharacter = GetComponent<GameCharacter>(); }

void CharacterExploder::OnEnable() {
    if (GameCharacter* c = gameCharacter.Get())
        c->OnCharacterStateChanged.Add(this, &CharacterExploder::OnCharacterStateChanged);
}

void CharacterExploder::OnDisable() {
    if (GameCharacter* c = gameCharacter.Get())
        c->OnCharacterStateChanged.Remove(this, &CharacterExploder::OnCharacterStateChanged);
}

void CharacterExploder::OnCharacterStateChanged(CharacterState state) {
    if (state == CharacterState::Dead) Explode();
}

// The burst and the splash are objects of their own, so they outlive the fruit.
void CharacterExploder::Explode() {
    GameCharacter* character = gameCharacter.Get();
    PlayerSettings* settings = Settings::Player();
    if (!character || !settings) return;
    fc::World& world = GetWorld();
    const fc::Vec3 burstAt = GetTransform().Position() + offset;

    if (fc::SceneObject* burstTemplate = settings->ParticleTemplate()) {
        fc::SceneObject* burst = world.Instantiate(*burstTemplate, burstAt, burstTemplate->GetTransform().Rotation());
        if (ExploderEffect* effect = burst ? burst->GetComponent<ExploderEffect>() : nullptr)
            effect->Play(character->MainColor());
    }

    fc::RaycastHit hit;
    if (!fc::Physics::Raycast(world, burstAt, fc::Vec3::Down(), settings->GroundRaycastRange(), settings->GroundMask(),
                              hit))
        return;
    fc::SceneObject* splashTemplate = settings->SplatterTemplate();
    if (!splashTemplate) return;
    fc::Vec3 at = hit.point;
    at.y += kSplashLift;
    fc::SceneObject* splash = world.Instantiate(*splashTemplate, at, splashTemplate->GetTransform().Rotation());
    if (PaintSplatter* splatter = splash ? splash->GetComponent<PaintSplatter>() : nullptr)
        splatter->Show(character->MainColor());
}

}  // namespace Characters
