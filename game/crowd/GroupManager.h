#pragma once
// The player's crowd as a whole: every fruit once in the list of its kind and once in the list of
// all fruits, in joining order; the four gate operations; the formation; the total weight; the
// run animation when the run starts; and the failed event when the last fruit is gone.
#include <string>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/characters/GameCharacter.h"
#include "game/characters/ICharacterCrowd.h"
#include "game/core/FruitType.h"
#include "game/core/MathOperation.h"

namespace Player::Group {

class GroupController;

class GroupManager : public fc::Component, public Characters::ICharacterCrowd {
    FC_COMPONENT(GroupManager)

public:
    using GameCharacter = Characters::GameCharacter;
    using FruitType = Utilities::Enums::FruitType;
    using MathOperation = Utilities::Enums::MathOperation;
    using FruitList = std::vector<fc::Ref<GameCharacter>>;

    static constexpr float kArrangeDuration = 0.25f;
    // Fruits made ahead for the gates, per frame, while the level starts.
    static constexpr int kWarmPerFrame = 8;

    // A fruit has joined the crowd (made by a gate or a pickup, or a recruited stranger), raised
    // once it has its place in the formation.
    fc::Callbacks<GameCharacter&> OnJoined;

    // The current world's latest crowd.
    static GroupManager* Instance();
    const FruitList& Fruits() const { return allFruits; }
    float TotalWeight() const { return totalWeight; }
    // The steering on the group's own scene object, looked up at each use.
    GroupController* Controller() const;

    // One gate's operation on one kind; `Unset` does nothing.
    void ModifyGroup(MathOperation operation, int value, FruitType fruit);
    // The operation on each of the five kinds in turn, each with the full value.
    void ModifyAll(MathOperation operation, int value);
    void RemoveMember(FruitType type, GameCharacter* fruit);
    // A stranger brought in by one of the crowd's fruits: counted, weighed and arranged like the
    // fruits the gates make; its kind is the template it was made from.
    void Recruit(GameCharacter& fruit) override;
    // A fruit that fell off the track is lost to the crowd at once, as a killed one would be.
    void Release(GameCharacter& fruit) override;
    // The kind whose template shares the fruit's own name ("Orange(Stranger)" is an orange);
    // `Unset` when none does.
    FruitType KindOf(const GameCharacter& fruit) const;
    void StopRunAnimation();
    void MoveToBlender(fc::Vec3 targetPosition, float duration);

    bool HasStarted() const { return _hasStarted; }
    // What took the crowd's last fruit during the run: "gate", "tool", "fall" or "water"; empty
    // while the crowd lives.
    const std::string& LostTo() const { return _lostTo; }
    bool ArrangeByScale() const { return arrangeByScale; }
    FruitType StartingFruit() const { return startingFruit; }
    fc::Transform* PositionPointsParent() const { return positionPointsParent.Get(); }
    fc::Transform* FruitParent() const { return fruitParent.Get(); }
    int PointCount() const { return pointCount; }
    // The fruits of one kind (`Apple`, `Unset` and `All` select the apples).
    const FruitList& FruitsOf(FruitType kind) const;
    GameCharacter* TemplateOf(FruitType kind) const;

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnEditorValidate() override;

private:
    void Add(int value, FruitType kind);
    void Multiply(int value, FruitType kind);
    void Subtract(int value, FruitType kind);
    void Divide(int value, FruitType kind);
    void Arrange();
    void RaiseJoined(size_t from);
    void PlayRunAnimation();
    void OnStart();
    void OnEnd();

    FruitList& ListOf(FruitType kind);
    int FormationPoints() const;
    int FreeCapacity() const;
    // Takes the fruit out of its kind's list and of all fruits; false when it was not a member.
    bool TakeOut(FruitType type, GameCharacter* fruit);
    void MoveToPoint(GameCharacter& fruit, int point);

    bool _hasStarted = false;
    std::string _lostTo;
    bool _subtracting = false;  // a gate is taking fruits out
    bool _warmed = false;       // the fruit pools hold what the formation has room for
    bool arrangeByScale = false;
    FruitType startingFruit = FruitType::Apple;
    fc::Ref<fc::Transform> positionPointsParent;
    fc::Ref<fc::Transform> fruitParent;
    fc::Ref<GameCharacter> appleTemplate;
    fc::Ref<GameCharacter> orangeTemplate;
    fc::Ref<GameCharacter> pineappleTemplate;
    fc::Ref<GameCharacter> strawberryTemplate;
    fc::Ref<GameCharacter> watermelonTemplate;
    int pointCount = 0;
    int fruitCount = 0;
    float totalWeight = 0;
    FruitList apples;
    FruitList oranges;
    FruitList pineapples;
    FruitList strawberries;
    FruitList watermelons;
    FruitList allFruits;
    FruitList _byScale;  // scratch for the arrangement by size
};

}  // namespace Player::Group
