// The fruit group: its gate arithmetic per kind, the capacity of the formation, the arrangement by
// joining order or by size, the weight it keeps and the failed event when the crowd is gone.
#include "game/crowd/GroupManager.h"

#include <gtest/gtest.h>

#include "game/crowd/CrowdFixture.h"
#include "game/crowd/GroupMember.h"

namespace crowdtest {
namespace {

using Op = MathOperation;
using F = FruitType;

// One gate applied to a prepared crowd. The expected counts are for the whole crowd, so a change
// that spills over to another kind shows up, and failed is the number of failed events by the end.
struct ArithmeticCase {
    const char* name;
    const char* startingFruit;
    std::vector<std::pair<F, int>> before;  // added after the starting fruit
    Op operation;
    int value;
    F kind;                     // All: every kind
    std::vector<int> expected;  // apples, oranges, pineapples, strawberries, watermelons
    int failed;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const ArithmeticCase& c, std::ostream* os) { *os << c.name; }

// CrowdLevel is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class GroupArithmetic : public CrowdLevel, public ::testing::WithParamInterface<ArithmeticCase> {};

TEST_P(GroupArithmetic, ChangesTheKindAsTheGateSaysAndKeepsTheWeight) {
    const ArithmeticCase& c = GetParam();
    CrowdOptions o;
    o.startingFruit = c.startingFruit;
    StartLevel(o);
    Start();
    // The crowd is built up through the same Add that the gates use, on top of the one starting
    // fruit.
    for (auto [kind, n] : c.before) Group()->ModifyGroup(Op::Add, n, kind);
    // The whole crowd has its own call, and All is never passed to ModifyGroup here.
    if (c.kind == F::All)
        Group()->ModifyAll(c.operation, c.value);
    else
        Group()->ModifyGroup(c.operation, c.value, c.kind);
    EXPECT_EQ(Counts(), c.expected);
    EXPECT_EQ(failed, c.failed);
    tw.Frames(2);  // the subtracted fruits' destruction counts nothing twice
    EXPECT_EQ(Counts(), c.expected);
    EXPECT_EQ(failed, c.failed);
    // The kept total must agree with the members' own weights after additions and removals alike.
    EXPECT_NEAR(Group()->TotalWeight(), MemberWeights(), 1e-5);
    int total = 0;
    for (int n : c.expected) total += n;
    EXPECT_EQ(static_cast<int>(Group()->Fruits().size()), total);
    // The scene must agree with the lists: a removed fruit's object has to be gone from the parent
    // as well.
    EXPECT_EQ(static_cast<int>(tw.world.FindObject("Level:Player/Group/Fruits")->GetTransform().ChildCount()), total);
}

// Multiply sets the count to count times value, so 3 x 3 gives 9 and none stays none. Divide takes
// away count / value in whole numbers: 5 / 2 removes 2 and leaves 3, 1 / 2 removes nothing, and 4
// / 1 removes all four and fails the run. Subtract stops at zero, and failed is raised only when
// no fruit of any kind is left. The case names become test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    GroupManager, GroupArithmetic,
    ::testing::Values(
        ArithmeticCase{"ThreeTimesThree", "Apple", {{F::Apple, 2}}, Op::Multiply, 3, F::Apple, {9, 0, 0, 0, 0}, 0},
        ArithmeticCase{"TimesOne", "Apple", {{F::Apple, 2}}, Op::Multiply, 1, F::Apple, {3, 0, 0, 0, 0}, 0},
        ArithmeticCase{"NoneTimesFive", "Orange", {}, Op::Multiply, 5, F::Apple, {0, 1, 0, 0, 0}, 0},
        ArithmeticCase{"FiveHalved", "Apple", {{F::Apple, 4}}, Op::Divide, 2, F::Apple, {3, 0, 0, 0, 0}, 0},
        ArithmeticCase{"NineDividedByThree", "Apple", {{F::Apple, 8}}, Op::Divide, 3, F::Apple, {6, 0, 0, 0, 0}, 0},
        ArithmeticCase{"OneHalved", "Apple", {}, Op::Divide, 2, F::Apple, {1, 0, 0, 0, 0}, 0},
        ArithmeticCase{"FourDividedByOne", "Apple", {{F::Apple, 3}}, Op::Divide, 1, F::Apple, {0, 0, 0, 0, 0}, 1},
        ArithmeticCase{"MinusFiveEmptiesTheKindNotTheCrowd",
                       "Apple",
                       {{F::Apple, 1}, {F::Orange, 4}},
                       Op::Subtract,
                       5,
                       F::Apple,
                       {0, 4, 0, 0, 0},
                       0},
        ArithmeticCase{
            "MinusTwoEmptiesTheCrowd", "Apple", {{F::Apple, 1}}, Op::Subtract, 2, F::Apple, {0, 0, 0, 0, 0}, 1},
        ArithmeticCase{
            "AllTimesTwo", "Apple", {{F::Apple, 1}, {F::Orange, 3}}, Op::Multiply, 2, F::All, {4, 6, 0, 0, 0}, 0},
        ArithmeticCase{"AllPlusOne", "Apple", {}, Op::Add, 1, F::All, {2, 1, 1, 1, 1}, 0},
        ArithmeticCase{"SubtractOnAnEmptyKind", "Apple", {}, Op::Subtract, 3, F::Watermelon, {1, 0, 0, 0, 0}, 0},
        ArithmeticCase{"ZeroAndUnsetChangeNothing", "Apple", {}, Op::Unset, 4, F::Apple, {1, 0, 0, 0, 0}, 0},
        ArithmeticCase{"NegativeAdd", "Apple", {}, Op::Add, -3, F::Apple, {1, 0, 0, 0, 0}, 0},
        ArithmeticCase{"UnsetKindMeansApples", "Apple", {}, Op::Add, 2, F::Unset, {3, 0, 0, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first fruit is there as soon as the level is loaded, before the started event.
TEST_F(CrowdLevel, TheGroupStartsWithOneFruitOfItsStartingKindOnPointZero) {
    CrowdOptions o;
    o.startingFruit = "Pineapple";
    StartLevel(o);
    ASSERT_NE(Group(), nullptr);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 1, 0, 0}));
    GameCharacter* fruit = Group()->Fruits()[0].Get();
    EXPECT_FLOAT_EQ(Group()->TotalWeight(), 0.6f);
    EXPECT_EQ(fruit->PositionIndex(), 0);
    EXPECT_EQ(fruit->GetTransform().Parent()->GetSceneObject().Name(), "Fruits");
    EXPECT_EQ(fruit->GetComponent<Player::Group::GroupMember>()->Type(), F::Pineapple);
    // No frame runs between the two checks, so the fruit has to react within the event call
    // itself.
    EXPECT_FALSE(fruit->StartedRunning());
    Start();
    EXPECT_TRUE(fruit->StartedRunning());
}

struct CapacityCase {
    const char* name;
    int fruits;  // apples before the gate
    Op operation;
    int value;
    F kind;
    int expected;
};

void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }

class GroupCapacity : public CrowdLevel, public ::testing::WithParamInterface<CapacityCase> {};

// With 10 points a gate fills the free points and no more, whatever its value: every fruit made
// has its point, a huge value costs no more than filling the crowd, and a multiply never overflows.
TEST_P(GroupCapacity, AGateMakesNoMoreFruitsThanTheFreePoints) {
    const CapacityCase& c = GetParam();
    CrowdOptions o;
    o.points = 10;
    StartLevel(o);
    Start();
    if (c.fruits > 1) Group()->ModifyGroup(Op::Add, c.fruits - 1, F::Apple);
    ASSERT_EQ(static_cast<int>(Group()->Fruits().size()), c.fruits);
    if (c.kind == F::All)
        Group()->ModifyAll(c.operation, c.value);
    else
        Group()->ModifyGroup(c.operation, c.value, c.kind);
    tw.Seconds(0.5);
    const auto& fruits = Group()->Fruits();
    ASSERT_EQ(static_cast<int>(fruits.size()), c.expected);
    fc::Transform* points = Group()->PositionPointsParent();
    for (int i = 0; i < static_cast<int>(fruits.size()); ++i) {
        EXPECT_EQ(fruits[i]->PositionIndex(), i);
        EXPECT_TRUE(
            fc::NearlyEqual(fruits[i]->GetTransform().LocalPosition(), points->GetChild(i)->LocalPosition(), 1e-3f))
            << i;
    }
    EXPECT_NEAR(Group()->TotalWeight(), MemberWeights(), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    GroupManager, GroupCapacity,
    ::testing::Values(CapacityCase{"PlusFiveOnNine", 9, Op::Add, 5, F::Apple, 10},
                      CapacityCase{"PlusFiveWhenFull", 10, Op::Add, 5, F::Apple, 10},
                      CapacityCase{"PlusTheLargestValue", 1, Op::Add, 2147483647, F::Apple, 10},
                      CapacityCase{"TimesTwoToTheThirtyOnTwo", 2, Op::Multiply, 1 << 30, F::Apple, 10},
                      CapacityCase{"TimesTheLargestValue", 3, Op::Multiply, 2147483647, F::Apple, 10},
                      CapacityCase{"AllPlusTheLargestValue", 1, Op::Add, 2147483647, F::All, 10},
                      CapacityCase{"TimesThreeWithRoom", 3, Op::Multiply, 3, F::Apple, 9}),
    [](const auto& info) { return std::string(info.param.name); });

// The scales in joining order are 1.0, 1.0, 1.5 and 0.8. The watermelon takes point 0, the two
// apples points 1 and 2 in the order they joined, and the strawberry point 3.
TEST_F(CrowdLevel, ArrangingByScalePutsTheLargestFruitsFirstAndKeepsJoiningOrderAmongEquals) {
    CrowdOptions o;
    o.arrangeByScale = true;
    StartLevel(o);
    Start();
    Group()->ModifyGroup(Op::Add, 1, F::Apple);
    Group()->ModifyGroup(Op::Add, 1, F::Watermelon);
    Group()->ModifyGroup(Op::Add, 1, F::Strawberry);
    tw.Seconds(0.5);
    const auto& fruits = Group()->Fruits();  // still in joining order
    ASSERT_EQ(fruits.size(), 4u);
    // rfind with position 0 matches only at the start, so a suffix after the kind's name does no
    // harm.
    EXPECT_EQ(fruits[2]->GetSceneObject().Name().rfind("Watermelon", 0), 0u);
    std::vector<int> indices;
    for (const auto& f : fruits) indices.push_back(f->PositionIndex());
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 0, 3}));
    fc::Transform* points = Group()->PositionPointsParent();
    EXPECT_TRUE(
        fc::NearlyEqual(fruits[2]->GetTransform().LocalPosition(), points->GetChild(0)->LocalPosition(), 1e-3f));
}

// A killed fruit stays in the lists for the rest of its frame and leaves them when its object is
// destroyed; nobody moves into its gap.
TEST_F(CrowdLevel, AKilledFruitLeavesTheListsAtTheEndOfItsFrameAndTheOthersStayPut) {
    StartLevel();
    Start();
    Group()->ModifyGroup(Op::Add, 2, F::Orange);
    tw.Seconds(0.5);
    // The order is apple, orange, orange, so the victim is the middle one. The pointer is not used
    // once the frame has run.
    GameCharacter* victim = Group()->FruitsOf(F::Orange)[0].Get();
    std::vector<fc::Vec3> before;
    for (const auto& f : Group()->Fruits()) before.push_back(f->GetTransform().LocalPosition());

    victim->Kill();
    EXPECT_EQ(Group()->Fruits().size(), 3u);
    tw.Frames(1);
    ASSERT_EQ(Group()->Fruits().size(), 2u);
    EXPECT_EQ(Count(F::Orange), 1);
    EXPECT_NEAR(Group()->TotalWeight(), 0.25f + 0.3f, 1e-5);
    tw.Seconds(0.5);
    EXPECT_TRUE(fc::NearlyEqual(Group()->Fruits()[0]->GetTransform().LocalPosition(), before[0]));
    // The list closes up although the formation does not: the former third fruit is now at index 1
    // but keeps its old place, before[2].
    EXPECT_TRUE(fc::NearlyEqual(Group()->Fruits()[1]->GetTransform().LocalPosition(), before[2]));
    EXPECT_EQ(failed, 0);
}

// Losing the last fruit would normally fail the run, but after Completed the group leaves its list
// as it was. Hence the size stays 1 although the fruit was killed.
TEST_F(CrowdLevel, RemovalsAfterTheRunEndedAreIgnoredAndRaiseNothing) {
    StartLevel();
    Start();
    EventManager::Trigger(EventManager::EventType::Completed);
    Group()->Fruits()[0]->Kill();
    tw.Frames(1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Group()->Fruits().size(), 1u);
}

}  // namespace
}  // namespace crowdtest
