#include "game/ui/CrowdCounter.h"

#include <algorithm>
#include <string>

#include "engine/render/ScreenProjection.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/characters/GameCharacter.h"
#include "game/crowd/GroupManager.h"

namespace UI {

FC_REGISTER_COMPONENT(CrowdCounter);

void CrowdCounter::Fields(fc::FieldVisitor& v) { v.Field("settings", settings); }

void CrowdCounter::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_count", _count);
    v.Field("_pops", _pops);
    v.Field("_visible", _visible);
}

// Adds the rectangle that Place moves and the text that OnFrame writes to.
void CrowdCounter::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::UiRect>()) o.AddComponent<fc::UiRect>();
    if (!o.GetComponent<fc::UiText>()) o.AddComponent<fc::UiText>();
}

void CrowdCounter::OnFrame() {
    const HudSettings& s = settings ? *settings : HudSettings::Defaults();
    auto* group = Player::Group::GroupManager::Instance();
    int count = 0, blended = 0;
    if (group)
        for (const auto& fruit : group->Fruits())
            // A fruit put away (blended at the finish) is no longer seen in the crowd: it is
            // counted into the juice instead.
            if (fruit && fruit->State() == Characters::CharacterState::Alive)
                ++(fruit->GetSceneObject().ActiveInHierarchy() ? count : blended);
    // At the juice bar the badge counts the fruits in as they drop into the blender, a tally
    // that climbs to the whole crowd and stays over the blender with the result.
    if (blended > 0) count = blended;
    // A crowd that appears (a level's first fruit) or goes with its level is no change to show.
    if (count != _count && _visible && group) Changed(_count, count);
    _count = count;
    _visible = group && count > 0;
    auto* text = GetComponent<fc::UiText>();
    if (!text) return;
    text->SetText(std::to_string(count));
    if (_flash > 0) _flash -= GetTime().unscaledDeltaTime;
    fc::Color c = _flash > 0 ? (_gain ? s.gainColor : s.lossColor) : s.counterColor;
    if (!_visible) c.a = 0;
    text->SetColor(c);
    if (auto* badge = GetComponent<fc::UiImage>()) {
        fc::Color b = s.badgeColor;
        if (!_visible) b.a = 0;
        badge->SetColor(b);
    }
    if (_visible) Place();
}

void CrowdCounter::Changed(int from, int to) {
    const HudSettings& s = settings ? *settings : HudSettings::Defaults();
    ++_pops;
    _gain = to > from;
    _flash = s.flashTime;
    fc::Transform& t = GetTransform();
    fc::tween::Kill(t, true);
    // Back to full size before the next punch, so that a change arriving in the middle of a pop
    // does not build on a half-scaled label.
    t.SetLocalScale(fc::Vec3::One());
    fc::tween::PunchScale(t, {s.counterPunch, s.counterPunch, 0}, s.counterPopTime, 6, 0.6f);
}

void CrowdCounter::Place() {
    const HudSettings& s = settings ? *settings : HudSettings::Defaults();
    auto* group = Player::Group::GroupManager::Instance();
    fc::Camera* camera = fc::Camera::Main(GetWorld());
    auto* rect = GetComponent<fc::UiRect>();
    if (!group || !camera || !rect) return;
    // Above the middle of the crowd, not above the group's origin.
    fc::Vec3 sum{};
    int n = 0;
    for (const auto& fruit : group->Fruits())
        if (fruit) sum = sum + fruit->GetTransform().Position(), ++n;
    fc::Vec3 at = n ? sum / static_cast<float>(n) : group->GetTransform().Position();
    at.y += s.counterHeight;
    if (auto screen = fc::WorldToScreen(*camera, at, GetWorld().GetInput().ScreenSize())) {
        rect->SetAnchor({0, 0});
        // The projection is in screen pixels; the position is in the interface's layout units.
        fc::Vec2 k{1, 1};
        if (fc::Transform* up = GetTransform().Parent())
            if (auto* parent = up->GetSceneObject().GetComponentInParent<fc::UiRect>()) k = parent->ScreenScale();
        // A crowd near the top of the screen (a steep bend, a jump) keeps its badge under the HUD,
        // and one at a side keeps it whole on the screen.
        fc::Vec2 size = GetWorld().GetInput().ScreenSize();
        fc::Vec2 p{screen->x / k.x, screen->y / k.y};
        if (s.counterTopRoom > 0 && size.x > 0 && size.y > 0) {
            float side = s.counterTopRoom / 2;
            p.x = std::clamp(p.x, side, std::max(side, size.x / k.x - side));
            p.y = std::clamp(p.y, side, std::max(side, size.y / k.y - s.counterTopRoom));
        }
        rect->SetPosition(p);
    }
}

}  // namespace UI
