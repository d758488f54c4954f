#pragma once
// Lays out a row of stranger characters at its first frame, replacing whatever stood under it:
// from the left edge, the right edge or the middle outward, at most a row's width, one template
// drawn at random for each. Touching any of them with the crowd recruits it.
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/crowd/GroupOrigin.h"

namespace Player::Group {

class CharacterGroupGenerator : public fc::Component {
    FC_COMPONENT(CharacterGroupGenerator)

public:
    void Fields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;

    // A row never holds more, whatever the data says (a spacing of 0 would otherwise let a
    // huge count through).
    static constexpr int kMaxMembers = 200;

    // The local X of each member of a row, in the order they are made; at most kMaxMembers.
    static std::vector<float> RowPositions(GroupOrigin origin, int count, float maxWidth, float spacing);

    void Generate();
    GroupOrigin Origin() const { return origin; }
    // Draw the origin and a count from minCount up to maxCount - 1.
    void SetRandom(int minValue, int maxValue) {
        setRandom = true;
        minCount = minValue;
        maxCount = maxValue;
    }
    void SetTemplates(std::vector<fc::Ref<fc::SceneObject>> value) { templates = std::move(value); }

private:
    void AddMember(float x);

    std::vector<fc::Ref<fc::SceneObject>> templates;
    bool setRandom = false;
    int minCount = 1;
    int maxCount = 5;
    int count = 8;
    GroupOrigin origin = GroupOrigin::Left;
    float maxWidth = 8;
    float spacing = 1.5f;
    float offsetY = 1;
};

}  // namespace Player::Group
