/*
 * Turns the positions of the fruits under parent into a box, two corner markers and the band that
 * limits the crowd's sideways target. Every frame Encapsulate measures the children, places the
 * markers, moves this object to the middle of the crowd and derives the band from local offsets.
 * GroupController reads the band through Clamp.
 */
#include "game/crowd/GroupColliderAndBounds.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/flow/Settings.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(GroupColliderAndBounds);

namespace {
constexpr float kDefaultMaxClamp = 3.2f;
constexpr float kMarkerHeight = 1.0f;
}  // namespace

void GroupColliderAndBounds::Fields(fc::FieldVisitor& v) { v.Field("parent", parent); }

void GroupColliderAndBounds::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_bounds", _bounds);
    v.Field("_left", _left);
    v.Field("_center", _center);
    v.Field("_right", _right);
    v.Field("_transformLeft", _transformLeft);
    v.Field("_transformRight", _transformRight);
    v.Field("_clampHorizontal", _clampHorizontal);
    v.Field("_distanceLeft", _distanceLeft);
    v.Field("_distanceRight", _distanceRight);
}

void GroupColliderAndBounds::OnFirstFrame() {
    fc::World& world = GetWorld();
    // The markers are created under this object, so their local positions are offsets from it.
    _transformLeft = &world.CreateObject("Left", &GetTransform())->GetTransform();
    _transformRight = &world.CreateObject("Right", &GetTransform())->GetTransform();
}

void GroupColliderAndBounds::OnFrame() { Encapsulate(); }

// The markers sit on opposite corners of the box around the fruits' positions; the clamp keeps
// the outermost fruits within MaxClamp of the target's zero line.
void GroupColliderAndBounds::Encapsulate() {
    const fc::Transform* measured = parent.Get();
    // With no fruits to measure, the box, markers and band keep their last values.
    if (!measured || measured->ChildCount() == 0) return;
    // Starting from the first child, not from zero, keeps the origin out of the box when the whole
    // crowd is to one side of it.
    fc::Vec3 lo = measured->GetChild(0)->Position(), hi = lo;
    for (const fc::Transform* child : measured->Children()) {
        const fc::Vec3 p = child->Position();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    _bounds = Box::Spanning(lo, hi);
    const fc::Vec3 c = _bounds.center, e = _bounds.extents;

    fc::Transform& self = GetTransform();
    _center = {c.x, kMarkerHeight, c.z};
    _left = {c.x - e.x, kMarkerHeight, c.z + e.z};
    _right = {c.x + e.x, kMarkerHeight, c.z - e.z};
    fc::Transform* left = _transformLeft.Get();
    fc::Transform* right = _transformRight.Get();
    if (left) left->SetPosition(_left);
    if (right) right->SetPosition(_right);

    // The fixed marker height is swapped for the object's own, so centring moves it in X and Z
    // only.
    _center.y = self.Position().y;
    self.SetPosition(_center);

    const fc::Vec3 own = self.LocalPosition();
    _distanceRight = (right ? right->LocalPosition() : fc::Vec3{}) - own;
    _distanceLeft = own - (left ? left->LocalPosition() : fc::Vec3{});
    PlayerSettings* settings = Settings::Player();
    const float maxClamp = settings ? settings->MaxClamp() : kDefaultMaxClamp;
    // The band narrows as the crowd widens and shifts against its offset. For a resting crowd of
    // half width 1 centred at local X 0.5, the distances are 0.5 right and 1.5 left; a clamp of
    // 3.2 then gives -2.7 to 1.7.
    _clampHorizontal = {_distanceRight.x - maxClamp, maxClamp - _distanceLeft.x};
}

}  // namespace Player::Group
