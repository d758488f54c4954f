#include "game/crowd/GroupManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/CustomLogger.h"
#include "game/core/RunState.h"
#include "game/crowd/GroupController.h"
#include "game/crowd/GroupMember.h"
#include "game/flow/EventManager.h"

namespace Player::Group {

using Utilities::Enums::FruitTypeName;
using Utilities::Helpers::CustomLogger;

FC_REGISTER_COMPONENT(GroupManager);

GroupManager* GroupManager::Instance() { return RunState::CurrentOne<GroupManager>(); }

namespace {
// The engine's vector equality.
bool SamePosition(fc::Vec3 a, fc::Vec3 b) { return (a - b).Length() < 0.00001f; }

// The five kinds a crowd holds, in the order the gates' "all" operations take them.
using Utilities::Enums::FruitType;
// Unset and All are left out because ListOf and TemplateOf would turn them into apples. KindOf
// searches in this order too, so if two templates share a name the earlier kind wins.
constexpr FruitType kKinds[] = {FruitType::Apple, FruitType::Orange, FruitType::Pineapple, FruitType::Strawberry,
                                FruitType::Watermelon};
}  // namespace

void GroupManager::Fields(fc::FieldVisitor& v) {
    v.Field("arrangeByScale", arrangeByScale);
    v.Field("startingFruit", startingFruit);
    v.Field("positionPointsParent", positionPointsParent, fc::FieldHints::Required("a crowd without its formation"));
    v.Field("fruitParent", fruitParent, fc::FieldHints::Required("a crowd without the object its fruits go under"));
    v.Field("appleTemplate", appleTemplate, fc::FieldHints::Required("a crowd without its apple template"));
    v.Field("orangeTemplate", orangeTemplate);
    v.Field("pineappleTemplate", pineappleTemplate);
    v.Field("strawberryTemplate", strawberryTemplate);
    v.Field("watermelonTemplate", watermelonTemplate);
    v.Field("pointCount", pointCount);
    v.Field("fruitCount", fruitCount);
}

void GroupManager::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_hasStarted", _hasStarted);
    v.Field("_lostTo", _lostTo);
    v.Field("totalWeight", totalWeight);
    v.Field("apples", apples);
    v.Field("oranges", oranges);
    v.Field("pineapples", pineapples);
    v.Field("strawberries", strawberries);
    v.Field("watermelons", watermelons);
    v.Field("allFruits", allFruits);
}

// Controller looks for the steering on this same object, so one is added unless it is there
// already.
void GroupManager::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<GroupController>()) o.AddComponent<GroupController>();
}

GroupController* GroupManager::Controller() const { return GetComponent<GroupController>(); }

void GroupManager::OnCreate() {
    for (FruitList* list : {&apples, &oranges, &pineapples, &strawberries, &watermelons, &allFruits}) list->clear();
    RunState::Of(GetWorld()).One<GroupManager>() = this;
}

void GroupManager::OnEnable() {
    EventManager::OnStarted.Add(this, &GroupManager::OnStart);
    EventManager::OnEnded.Add(this, &GroupManager::OnEnd);
}

// Each removal names the same object and method as its registration in OnEnable, so the two lists
// have to change together.
void GroupManager::OnDisable() {
    EventManager::OnStarted.Remove(this, &GroupManager::OnStart);
    EventManager::OnEnded.Remove(this, &GroupManager::OnEnd);
}

// Goes through Add like a gate's fruit, so the first one also gets its GroupMember, its weight and
// a formation point.
void GroupManager::OnFirstFrame() { Add(1, startingFruit); }

// Only the visible pointCount is refreshed here; Add and Arrange count the points afresh through
// FormationPoints.
void GroupManager::OnEditorValidate() { pointCount = FormationPoints(); }

void GroupManager::ModifyGroup(MathOperation operation, int value, FruitType fruit) {
    switch (operation) {
        case MathOperation::Add: Add(value, fruit); break;
        case MathOperation::Multiply: Multiply(value, fruit); break;
        case MathOperation::Subtract: Subtract(value, fruit); break;
        case MathOperation::Divide: Divide(value, fruit); break;
        case MathOperation::Unset: break;
    }
}

// Each kind passes the capacity test separately. With 10 points and 9 fruits, adding 2 of each
// lets in apples (11) and oranges (13), then refuses the other three kinds because 13 - 1 is more
// than 10.
void GroupManager::ModifyAll(MathOperation operation, int value) {
    for (FruitType kind : kKinds) ModifyGroup(operation, value, kind);
}

// A gate never makes more fruits than the formation has free points: a huge value costs no more
// than filling the crowd, and no fruit is made that has nowhere to stand.
int GroupManager::FreeCapacity() const { return std::max(0, FormationPoints() - static_cast<int>(allFruits.size())); }

void GroupManager::Add(int value, FruitType kind) {
    if (value <= 0) return;
    value = std::min(value, FreeCapacity());
    if (value == 0) return;
    GameCharacter* original = TemplateOf(kind);
    if (!original) {
        CustomLogger::LogWarning(this, std::string("Missing template: ") + FruitTypeName(kind));
        return;
    }
    fc::Transform* parent = fruitParent.Get();
    if (!parent) {
        CustomLogger::LogWarning(this, "Missing reference: fruitParent; new fruits go under the group");
        parent = &GetTransform();
    }
    fc::World& world = GetWorld();
    const fc::Transform& self = GetTransform();
    FruitList& list = ListOf(kind);
    const size_t before = allFruits.size();
    // The fruits come from the template's pool: those lost earlier come back as new.
    fc::ObjectPool& pool = world.PoolOf(original->GetSceneObject());
    for (int i = 0; i < value; ++i) {
        fc::SceneObject* o = pool.Instantiate(self.Position(), self.Rotation(), parent);
        GameCharacter* fruit = o ? o->GetComponent<GameCharacter>() : nullptr;
        if (!fruit) continue;
        list.emplace_back(fruit);
        allFruits.emplace_back(fruit);
        GroupMember* member = o->GetComponent<GroupMember>();
        if (!member) member = o->AddComponent<GroupMember>();
        member->Init(kind);
        totalWeight += fruit->Weight();
    }
    Arrange();
    RaiseJoined(before);
}

void GroupManager::RaiseJoined(size_t from) {
    if (OnJoined.Empty()) return;
    for (size_t i = from; i < allFruits.size(); ++i)
        if (GameCharacter* fruit = allFruits[i].Get()) OnJoined.Raise(*fruit);
}

// The pools are filled while the level starts, a few copies a frame, each kind up to what the
// formation has room for: a gate's fruits are then taken, not built. A pool never holds more
// than the free points, since no gate can ask for more at once.
void GroupManager::OnFrame() {
    if (_warmed) return;
    int budget = kWarmPerFrame;
    const int wanted = FreeCapacity();
    for (FruitType kind : kKinds) {
        GameCharacter* original = TemplateOf(kind);
        if (!original) continue;
        fc::ObjectPool& pool = GetWorld().PoolOf(original->GetSceneObject());
        while (pool.Waiting() < wanted && budget > 0) {
            fc::SceneObject* copy = pool.Warm();
            if (!copy) break;
            // Made with the part a crowd's fruit carries, as the gates' fruits have it.
            if (!copy->GetComponent<GroupMember>()) copy->AddComponent<GroupMember>();
            --budget;
        }
        if (budget == 0) return;
    }
    _warmed = true;
}

void GroupManager::Recruit(GameCharacter& fruit) {
    if (std::find(allFruits.begin(), allFruits.end(), &fruit) != allFruits.end()) return;
    const FruitType kind = KindOf(fruit);
    ListOf(kind).emplace_back(&fruit);
    allFruits.emplace_back(&fruit);
    GroupMember* member = fruit.GetComponent<GroupMember>();
    if (!member) member = fruit.GetSceneObject().AddComponent<GroupMember>();
    member->Init(kind);
    totalWeight += fruit.Weight();
    Arrange();
    RaiseJoined(allFruits.size() - 1);
}

void GroupManager::Release(GameCharacter& fruit) {
    const GroupMember* member = fruit.GetComponent<GroupMember>();
    RemoveMember(member ? member->Type() : KindOf(fruit), &fruit);
}

GroupManager::FruitType GroupManager::KindOf(const GameCharacter& fruit) const {
    const std::string& name = fruit.GetSceneObject().Name();
    // Everything from the first parenthesis on is cut off; without one, find returns npos and
    // substr keeps the whole name. The comparison is exact, so a space left before the parenthesis
    // would prevent a match.
    const std::string base = name.substr(0, name.find('('));
    for (FruitType kind : kKinds)
        if (const GameCharacter* t = TemplateOf(kind); t && t->GetSceneObject().Name() == base) return kind;
    return FruitType::Unset;
}

void GroupManager::Multiply(int value, FruitType kind) {
    const int n = static_cast<int>(ListOf(kind).size());
    if (value <= 0 || n == 0) return;
    // n x value - n in 64 bits, then no more than there is room for: never an overflow.
    const int64_t extra = static_cast<int64_t>(n) * value - n;
    Add(static_cast<int>(std::min<int64_t>(extra, FreeCapacity())), kind);
}

// Subtracted fruits simply vanish: they are not killed and leave no burst or splash.
void GroupManager::Subtract(int value, FruitType kind) {
    if (value <= 0 || allFruits.empty()) return;
    FruitList& list = ListOf(kind);
    for (int i = 0; i < value && !allFruits.empty() && !list.empty(); ++i) {
        GameCharacter* fruit = list.front().Get();
        if (_hasStarted) {
            _subtracting = true;
            RemoveMember(kind, fruit);
            _subtracting = false;
        } else {
            // Outside a run removals are ignored, so the subtraction takes its fruits out itself.
            if (TakeOut(kind, fruit)) totalWeight = std::max(0.0f, totalWeight - fruit->Weight());
        }
        if (!list.empty() && list.front().Get() == fruit) list.erase(list.begin());  // gone already
        if (fruit) GetWorld().Destroy(&fruit->GetSceneObject());
    }
    Arrange();
}

void GroupManager::Divide(int value, FruitType kind) {
    const int n = static_cast<int>(ListOf(kind).size());
    if (value <= 0 || n == 0) return;
    Subtract(n / value, kind);
}

void GroupManager::RemoveMember(FruitType type, GameCharacter* fruit) {
    if (!_hasStarted) return;
    if (!TakeOut(type, fruit)) return;
    if (allFruits.empty()) {
        // A fruit killed is a tool's; one that drops under gravity fell off; one taken alive by
        // no gate was swallowed by the water.
        _lostTo = _subtracting                                         ? "gate"
                  : fruit->Falling()                                   ? "fall"
                  : fruit->State() == Characters::CharacterState::Dead ? "tool"
                                                                       : "water";
        EventManager::Trigger(EventManager::EventType::Failed);
    }
    totalWeight = std::max(0.0f, totalWeight - fruit->Weight());
}

// allFruits decides who is a member. The kind's list is searched only after a hit there, and the
// result tells the caller whether there is a weight to deduct.
bool GroupManager::TakeOut(FruitType type, GameCharacter* fruit) {
    if (!fruit) return false;
    auto it = std::find(allFruits.begin(), allFruits.end(), fruit);
    if (it == allFruits.end()) return false;
    allFruits.erase(it);
    FruitList& list = ListOf(type);
    if (auto own = std::find(list.begin(), list.end(), fruit); own != list.end()) list.erase(own);
    return true;
}

void GroupManager::MoveToPoint(GameCharacter& fruit, int point) {
    // The point's local position becomes the fruit's local position, so the line-up matches the
    // points only if both parents share the same frame. The parent is not checked here; Arrange
    // calls this only for indices below FormationPoints.
    const fc::Vec3 target = positionPointsParent->GetChild(point)->LocalPosition();
    fc::tween::LocalMove(fruit.GetTransform(), target, kArrangeDuration, false).SetEase(fc::Ease::OutBack);
}

void GroupManager::Arrange() {
    // This is zero without a points parent, which keeps both loops away from the unchecked
    // reference. Fruits past the last point keep their place and index: with 10 points and 12
    // fruits, the last two are left alone.
    const int points = FormationPoints();
    if (arrangeByScale) {
        const float largest = watermelonTemplate ? watermelonTemplate->GetTransform().LocalScale().x : 0.0f;
        // Sorting a copy leaves allFruits in joining order.
        _byScale = allFruits;
        // The key is the distance below the watermelon's scale, so the biggest come first: with a
        // largest of 2, scales 2 and 0.5 give keys 0 and 1.5. An empty reference counts as scale 0
        // and lands behind the real fruits, and equal sizes keep their joining order.
        std::stable_sort(_byScale.begin(), _byScale.end(), [largest](const auto& a, const auto& b) {
            const float ka = largest - (a ? a->GetTransform().LocalScale().x : 0.0f);
            const float kb = largest - (b ? b->GetTransform().LocalScale().x : 0.0f);
            return ka < kb;
        });
        for (int i = 0; i < points && i < static_cast<int>(_byScale.size()); ++i) {
            GameCharacter* fruit = _byScale[static_cast<size_t>(i)].Get();
            if (!fruit) continue;
            MoveToPoint(*fruit, i);
            fruit->SetPositionIndex(i);
        }
    } else {
        for (int i = 0; i < points && i < static_cast<int>(allFruits.size()); ++i) {
            GameCharacter* fruit = allFruits[static_cast<size_t>(i)].Get();
            // The index still advances, so an empty reference leaves its point vacant.
            if (!fruit) continue;
            // A fruit already on its point gets no new tween, but its index is set either way.
            if (!SamePosition(fruit->GetTransform().LocalPosition(),
                              positionPointsParent->GetChild(i)->LocalPosition()))
                MoveToPoint(*fruit, i);
            fruit->SetPositionIndex(i);
        }
    }
    // Fruits can join in the middle of a run, and this sets them running along with the rest.
    if (_hasStarted) PlayRunAnimation();
}

void GroupManager::PlayRunAnimation() {
    for (const auto& ref : allFruits)
        if (GameCharacter* fruit = ref.Get()) fruit->StartRunning();
}

void GroupManager::StopRunAnimation() {
    for (const auto& ref : allFruits)
        if (GameCharacter* fruit = ref.Get()) fruit->StopRunning();
}

// The tween moves the group's own transform, while each fruit is told separately to jump.
void GroupManager::MoveToBlender(fc::Vec3 targetPosition, float duration) {
    fc::tween::Move(GetTransform(), targetPosition, duration, false);
    for (const auto& ref : allFruits)
        if (GameCharacter* fruit = ref.Get()) fruit->JumpRigidbody();
}

void GroupManager::OnStart() {
    _hasStarted = true;
    PlayRunAnimation();
}

void GroupManager::OnEnd() { _hasStarted = false; }

int GroupManager::FormationPoints() const {
    const fc::Transform* points = positionPointsParent.Get();
    return points ? points->ChildCount() : 0;
}

// Apple, Unset and All share the default branch. Adding, removing and reading all choose their
// list here, so a fruit filed under an odd kind is found again.
GroupManager::FruitList& GroupManager::ListOf(FruitType kind) {
    switch (kind) {
        case FruitType::Orange: return oranges;
        case FruitType::Pineapple: return pineapples;
        case FruitType::Strawberry: return strawberries;
        case FruitType::Watermelon: return watermelons;
        default: return apples;
    }
}

const GroupManager::FruitList& GroupManager::FruitsOf(FruitType kind) const {
    // The cast only lets the const reader share ListOf's switch; ListOf changes nothing, and the
    // result is handed out as const.
    return const_cast<GroupManager*>(this)->ListOf(kind);
}

// The default has to match ListOf: a request for Unset then clones the apple template and files
// the clone with the apples.
GroupManager::GameCharacter* GroupManager::TemplateOf(FruitType kind) const {
    switch (kind) {
        case FruitType::Orange: return orangeTemplate.Get();
        case FruitType::Pineapple: return pineappleTemplate.Get();
        case FruitType::Strawberry: return strawberryTemplate.Get();
        case FruitType::Watermelon: return watermelonTemplate.Get();
        default: return appleTemplate.Get();
    }
}

}  // namespace Player::Group
