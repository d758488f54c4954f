/*
 * Once a frame this walks the group's character list, grows a low and a high corner over the
 * living members' world positions, and spans a box between them. The center, left and right points
 * are then derived from that box, and the center transform, if one is set, is moved along. The
 * accessors therefore return the result of the last frame that found a living member.
 */
#include "game/crowd/PlayerCharacterGroupEncapsulation.h"

#include <algorithm>

#include "engine/scene/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/crowd/PlayerCharacterGroup.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(PlayerCharacterGroupEncapsulation);

namespace {
constexpr float kMarkerHeight = 1.0f;
}

void PlayerCharacterGroupEncapsulation::Fields(fc::FieldVisitor& v) { v.Field("centerTransform", centerTransform); }

void PlayerCharacterGroupEncapsulation::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("charGroup", charGroup);
    v.Field("bounds", bounds);
    v.Field("left", left);
    v.Field("center", center);
    v.Field("right", right);
    v.Field("active", active);
}

void PlayerCharacterGroupEncapsulation::OnCreate() { charGroup = GetComponent<PlayerCharacterGroup>(); }

// Holds back the editor drawing until the component has started.
void PlayerCharacterGroupEncapsulation::OnFirstFrame() { active = true; }

void PlayerCharacterGroupEncapsulation::OnFrame() { Encapsulate(); }

void PlayerCharacterGroupEncapsulation::Encapsulate() {
    PlayerCharacterGroup* group = charGroup.Get();
    if (!group) return;
    bool first = true;
    fc::Vec3 lo, hi;
    for (const auto& ref : group->Characters()) {
        const Characters::GameCharacter* c = ref.Get();
        if (!c) continue;  // a destroyed member stays listed but has no place
        const fc::Vec3 p = c->GetTransform().Position();
        // The first living member seeds both corners. Starting from zero would pull the world
        // origin into the box.
        if (first) {
            lo = hi = p;
            first = false;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // With nobody alive, the previous box and points stay as they were.
    if (first) return;
    bounds = Box::Spanning(lo, hi);
    const fc::Vec3 c = bounds.center, e = bounds.extents;
    center = {c.x, kMarkerHeight, c.z};
    // With a box center of (1, 0, 12) and extents of (2, 0, 2), left becomes (-1, 1, 14) and right
    // (3, 1, 10).
    left = {c.x - e.x, kMarkerHeight, c.z + e.z};
    right = {c.x + e.x, kMarkerHeight, c.z - e.z};
    if (fc::Transform* t = centerTransform.Get()) t->SetPosition(center);
}

void PlayerCharacterGroupEncapsulation::OnEditorDraw(fc::Gizmos& gizmos) {
    PlayerCharacterGroup* group = charGroup.Get();
    if (!active || !group || group->Count() == 0) return;
    gizmos.color = fc::Color::Yellow();
    gizmos.DrawWireSphere(center, 0.25f);
    gizmos.color = fc::Color::Green();
    gizmos.DrawLine(left, right);
}

}  // namespace Player::Group
