/*
 * Listens to its character's state while enabled and answers Dead with two spawned objects, a
 * tinted particle burst at the fruit and a splash where a downward ray meets the ground. OnCreate
 * finds the character that OnEnable subscribes through, so it has to run first. The templates, ray
 * range and ground mask come from the player settings.
 */
#include "game/characters/CharacterExploder.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/characters/ExploderEffect.h"
#include "game/characters/GameCharacter.h"
#include "game/characters/PaintSplatter.h"
#include "game/core/EffectPool.h"
#include "game/flow/Settings.h"

namespace Characters {

FC_REGISTER_COMPONENT(CharacterExploder);

namespace {
// Keeps the splash from lying in the same plane as the ground: a hit at y = 2 puts it at 2.01.
constexpr float kSplashLift = 0.01f;

// A copy from the level's pool of this template when it has one, else a new object.
template <class T>
T* Spawn(fc::World& world, fc::SceneObject& original, fc::Vec3 at) {
    using Quarn::Core::Helper::ObjectPooling::EffectPool;
    const fc::Quat rotation = original.GetTransform().Rotation();
    // Where a pool exists its answer is final: an object that is no T gives null here, with no
    // fall back to Instantiate.
    if (EffectPool* pool = EffectPool::For(original)) return dynamic_cast<T*>(pool->Take(at, rotation));
    fc::SceneObject* made = world.Instantiate(original, at, rotation);
    return made ? made->GetComponent<T>() : nullptr;
}
}  // namespace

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

// The event reports assignments, not changes, so each Dead it carries makes one burst. Kill raises
// it before destroying the object, which leaves the position and colour readable here.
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

    if (fc::SceneObject* burstTemplate = settings->ParticleTemplate())
        if (ExploderEffect* effect = Spawn<ExploderEffect>(world, *burstTemplate, burstAt))
            effect->Play(character->MainColor());

    // The ray starts at the raised burst point, by default 0.5 above the character's origin, so
    // ground level with the origin is still below it. A miss leaves the burst without a splash.
    fc::RaycastHit hit;
    if (!fc::Physics::Raycast(world, burstAt, fc::Vec3::Down(), settings->GroundRaycastRange(), settings->GroundMask(),
                              hit))
        return;
    fc::SceneObject* splashTemplate = settings->SplatterTemplate();
    if (!splashTemplate) return;
    fc::Vec3 at = hit.point;
    at.y += kSplashLift;
    if (PaintSplatter* splatter = Spawn<PaintSplatter>(world, *splashTemplate, at))
        splatter->Show(character->MainColor());
}

}  // namespace Characters
