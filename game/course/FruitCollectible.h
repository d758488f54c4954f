#pragma once
// A loose fruit on the track: the first fruit of the crowd to touch it makes the crowd one fruit
// larger, of the pickup's kind, and the pickup vanishes.
#include "engine/base/Math.h"
#include "game/core/FruitType.h"
#include "game/core/Placement.h"
#include "game/course/LevelTrigger.h"

namespace Level::Collectibles {

class FruitCollectible : public Level::Triggers::LevelTrigger {
    FC_COMPONENT(FruitCollectible)

public:
    using FruitType = Utilities::Enums::FruitType;
    using Placement = Utilities::Enums::Placement;
    Placement GetPlacement() const { return placement; }
    FruitType Fruit() const { return fruit; }

    void Fields(fc::FieldVisitor& v) override;
    void OnEditorValidate() override;

    // Hints for the editor's lists; play never reads them.
    static fc::Color FruitColor(FruitType fruit);
    static fc::Color PlacementColor(Placement placement);

protected:
    void OnTriggerEvent(fc::Transform& colliderTransform) override;

private:
    void UpdatePlacement();

    Placement placement = Placement::Unset;
    FruitType fruit = FruitType::Apple;
    fc::Vec2 placementRange{-8, 8};
};

}  // namespace Level::Collectibles
