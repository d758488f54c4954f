/*
 * Places and scales the shadow anew each frame from the character's height above its parent, or
 * above its starting height when it has no parent. OnFirstFrame records the full size and that
 * starting height, which OnFrame then only reads. A body under gravity counts as falling and hides
 * the shadow.
 */
#include "game/characters/CharacterShadow.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/GameCharacter.h"

namespace Characters {

FC_REGISTER_COMPONENT(CharacterShadow);

void CharacterShadow::Fields(fc::FieldVisitor& v) {
    v.Field("lift", lift);
    // Divides the height in OnFrame, so it has to stay above zero.
    v.Field("fadeHeight", fadeHeight);
    v.Field("smallest", smallest);
}

void CharacterShadow::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_size", _size);
    v.Field("_groundY", _groundY);
}

void CharacterShadow::OnFirstFrame() {
    _character = GetComponentInParent<GameCharacter>();
    _renderer = GetComponent<fc::Renderer>();
    // Taken once, because OnFrame overwrites the local scale; scaling from the current value would
    // shrink it further every frame.
    _size = GetTransform().LocalScale();
    if (GameCharacter* c = _character.Get()) _groundY = c->GetTransform().Position().y;
}

// The crowd's frame is its ground: the fruits stand on its level unless they hop. A fruit that
// has left the crowd and fallen off the track casts none.
void CharacterShadow::OnFrame() {
    GameCharacter* c = _character.Get();
    if (!c) return;
    const fc::Transform& body = c->GetTransform();
    const fc::Transform* ground = body.Parent();
    fc::Renderer* renderer = _renderer.Get();
    const bool falling = c->Body() && c->Body()->UseGravity();
    if (renderer && renderer->Enabled() == falling) renderer->SetEnabled(!falling);
    if (falling) return;
    const fc::Vec3 at = body.Position();
    const float groundY = ground ? ground->Position().y : _groundY;
    const float height = at.y - groundY;
    // With the defaults, a height of 2 gives 2 / 4 = 0.5 and a scale of 0.725; from 4 up it stays
    // at 0.45, and below the ground at 1.
    const fc::Vec3 s = _size * fc::Lerp(1.0f, smallest, fc::Clamp01(height / fadeHeight));
    fc::Transform& t = GetTransform();
    t.SetPosition({at.x, groundY + lift, at.z});
    t.SetLocalScale(s);
}

}  // namespace Characters
