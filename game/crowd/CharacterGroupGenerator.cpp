#include "game/crowd/CharacterGroupGenerator.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/characters/GameCharacter.h"
#include "game/core/CourseElement.h"
#include "game/core/CustomLogger.h"

namespace Player::Group {

using Utilities::Helpers::CustomLogger;

FC_REGISTER_COMPONENT(CharacterGroupGenerator);
// A row is steered for stranger by stranger, each until it joins a crowd.
FC_COURSE_ELEMENT(CharacterGroupGenerator, {.kind = Level::Course::ElementKind::Stranger,
                                            .what = "a row of strangers",
                                            .waiting =
                                                [](const fc::Component& c) {
                                                    return static_cast<const Characters::GameCharacter&>(c).Type() ==
                                                           Characters::CharacterType::Stranger;
                                                },
                                            .parts =
                                                [](fc::Component& c, std::vector<fc::Component*>& out) {
                                                    std::vector<Characters::GameCharacter*> members;
                                                    c.GetSceneObject().GetComponentsInChildren(members);
                                                    out.insert(out.end(), members.begin(), members.end());
                                                }});

void CharacterGroupGenerator::Fields(fc::FieldVisitor& v) {
    v.Field("templates", templates);
    v.Field("setRandom", setRandom);
    v.Field("minCount", minCount);
    v.Field("maxCount", maxCount);
    v.Field("count", count);
    v.Field("origin", origin);
    v.Field("maxWidth", maxWidth);
    v.Field("spacing", spacing);
    v.Field("offsetY", offsetY);
}

void CharacterGroupGenerator::OnFirstFrame() { Generate(); }

// Left and Right stop before an x past the far side; the middle row tests x before each move,
// so its last member may stand one move beyond the limit.
std::vector<float> CharacterGroupGenerator::RowPositions(GroupOrigin origin, int count, float maxWidth, float spacing) {
    std::vector<float> xs;
    if (count < 1) return xs;
    // The cap also bounds the loops below when spacing is 0 and x never reaches its limit.
    count = std::min(count, kMaxMembers);
    switch (origin) {
        case GroupOrigin::Left:
            for (float x = -maxWidth / 2; static_cast<int>(xs.size()) < count && x <= maxWidth; x += spacing)
                xs.push_back(x);
            break;
        case GroupOrigin::Right:
            for (float x = maxWidth / 2; static_cast<int>(xs.size()) < count && x >= -maxWidth; x -= spacing)
                xs.push_back(x);
            break;
        case GroupOrigin::Center: {
            float x = 0;
            for (int i = 0; i < count && x >= -maxWidth && x <= maxWidth; ++i) {
                // Each move is one spacing longer than the last and turns the other way, which
                // fills both sides in turn. With spacing 1.5 the moves 0, -1.5, 3, -4.5, 6 give x
                // = 0, -1.5, 1.5, -3, 3.
                x += (i % 2 == 0 ? 1.0f : -1.0f) * spacing * static_cast<float>(i);
                xs.push_back(x);
            }
            break;
        }
    }
    return xs;
}

void CharacterGroupGenerator::Generate() {
    fc::World& world = GetWorld();
    // The loop below needs DestroyImmediate: it always takes child 0 and ends when the count
    // reaches zero, so a removal put off to the end of the frame would keep it running.
    fc::Transform& self = GetTransform();
    while (self.ChildCount() > 0) world.DestroyImmediate(&self.GetChild(0)->GetSceneObject());

    int n = count;
    if (setRandom) {
        fc::Random& random = fc::Random::Main();
        // Range leaves out its upper bound, so this draws 0, 1 or 2, and the default counts 1 and
        // 5 give 1 to 4. The drawn origin replaces the field, while count keeps its value.
        origin = static_cast<GroupOrigin>(random.Range(0, 3));
        n = random.Range(minCount, maxCount);
    }
    if (n > kMaxMembers) CustomLogger::LogWarning(this, "A row holds at most 200 characters; the rest are left out");
    // AddMember draws an index below templates.size(), so an empty list must stop here. A row of
    // no members needs no template and gives no warning.
    if (n > 0 && templates.empty()) {
        CustomLogger::LogWarning(this, "No templates to generate characters from");
        return;
    }
    for (float x : RowPositions(origin, n, maxWidth, spacing)) AddMember(x);
}

void CharacterGroupGenerator::AddMember(float x) {
    const fc::SceneObject* original =
        templates[static_cast<size_t>(fc::Random::Main().Range(0, static_cast<int>(templates.size())))].Get();
    if (!original) {
        CustomLogger::LogWarning(this, "Missing template");
        return;
    }
    // From the template's pool, as the gates' fruits: a stranger lost comes back as a new one.
    fc::SceneObject* member = GetWorld().PoolOf(*original).Instantiate(&GetTransform());
    if (member) member->GetTransform().SetLocalPosition({x, offsetY, 0});
}

}  // namespace Player::Group
