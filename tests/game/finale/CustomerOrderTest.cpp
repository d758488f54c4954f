// Customer orders: required ingredients with quantities and fillers, drawn from the editor list.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "FinaleFixture.h"
#include "engine/base/Random.h"
#include "game/finale/CustomerOrderManager.h"

namespace {

using namespace finale_test;
using Finale::CustomerOrderManager;
using Finale::Ingredient;
using Finale::IngredientType;

// Sets only the type of each ingredient; the quantity keeps its default, since drawing an order is
// what assigns it.
std::vector<Ingredient> List(std::initializer_list<IngredientType> types) {
    std::vector<Ingredient> out;
    for (IngredientType t : types) out.push_back({t});
    return out;
}

// The required and filler numbers are what an order must contain, which is less than the fields
// ask for when the list is too short.
struct OrderCase {
    const char* name;
    Json fields;
    size_t listed;
    size_t required;
    size_t fillers;
    int minCount, maxCount;  // of the required quantities
};

TEST(CustomerOrder, DrawsTheAskedNumbersOfRequiredAndFillerIngredientsWithQuantitiesInRange) {
    const OrderCase cases[] = {
        {"defaults", Json::object(), 3, 2, 1, 2, 6},
        {"one quantity only", {{"minReq", 4}, {"maxReq", 4}}, 3, 2, 1, 4, 4},
        {"fillers only", {{"requiredCount", 0}, {"fillerCount", 3}}, 3, 0, 3, 0, 0},
        {"no fillers", {{"requiredCount", 3}, {"fillerCount", 0}}, 3, 3, 0, 2, 6},
        {"too short a list stops at its end", {{"requiredCount", 2}, {"fillerCount", 2}}, 3, 2, 1, 2, 6},
        {"shorter than the required part", {{"requiredCount", 4}, {"fillerCount", 1}}, 3, 3, 0, 2, 6},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        fc::test::TestWorld tw;
        auto* orders = tw.world.CreateObject("Customer")->AddComponent<CustomerOrderManager>();
        Edit(*orders, c.fields);
        orders->SetAllIngredients(List({IngredientType::Pineapple, IngredientType::Kiwi, IngredientType::Strawberry}));
        // Orders are random, so every rule is checked on many draws. The sizes must stay the same,
        // which shows that each draw replaces the previous order and does not add to it.
        for (int draw = 0; draw < 50; ++draw) {
            orders->GetOrder();
            ASSERT_EQ(orders->Required().size(), c.required);
            ASSERT_EQ(orders->Fillers().size(), c.fillers);
            std::set<IngredientType> seen;
            for (auto& r : orders->Required()) {
                ASSERT_GE(r.count, c.minCount);
                ASSERT_LE(r.count, c.maxCount);
                seen.insert(r.type);
            }
            for (auto& f : orders->Fillers()) {
                // A filler is offered without being asked for, so its quantity is zero.
                ASSERT_EQ(f.count, 0);
                seen.insert(f.type);
            }
            // No list entry is used twice (the list holds each type once).
            ASSERT_EQ(seen.size(), c.required + c.fillers);
        }
        // The warning is due exactly when fewer ingredients came out than were asked for: 2 + 2
        // asked and 3 drawn logs it, 2 + 1 asked and 3 drawn does not. Required ones are served
        // first, so 4 + 1 from three entries leaves no filler.
        bool shortList = c.required + c.fillers < static_cast<size_t>(orders->requiredCount + orders->fillerCount);
        EXPECT_EQ(tw.log->Contains("stops at the end of the list"), shortList);
    }
}

TEST(CustomerOrder, IsDrawnAtTheFirstFrameAndEveryDrawReshufflesUniformly) {
    // A fixed seed makes the counts below the same on every run.
    fc::Random::Main().Seed(7);
    fc::test::TestWorld tw;
    auto* orders = tw.world.CreateObject("Customer")->AddComponent<CustomerOrderManager>();
    orders->SetAllIngredients(List({IngredientType::Pineapple, IngredientType::Kiwi, IngredientType::Strawberry}));
    // The ingredients have to be set before this frame, because the first order is drawn in it
    // without a call to GetOrder.
    tw.Frames(1);
    EXPECT_EQ(orders->Required().size(), 2u);
    EXPECT_EQ(orders->Fillers().size(), 1u);
    // Over many draws every type is the filler about a third of the time, and quantities cover 2..6.
    std::map<IngredientType, int> asFiller;
    std::set<int> counts;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        orders->GetOrder();
        ++asFiller[orders->Fillers()[0].type];
        for (auto& r : orders->Required()) counts.insert(r.count);
        // The shuffled list replaces the editor list: the same entries, in the drawn order.
        ASSERT_EQ(orders->AllIngredients().size(), 3u);
        // The required ingredients take the first two places of the shuffled list, and the filler
        // takes the third.
        ASSERT_EQ(orders->AllIngredients()[2].type, orders->Fillers()[0].type);
    }
    // 1000 times each, give or take 200; the spread expected by chance is only about 26, so a
    // biased shuffle stands out.
    for (auto& [type, n] : asFiller) EXPECT_NEAR(n, draws / 3, draws / 15) << static_cast<int>(type);
    // Equality of the sets means both ends of the range are drawn and nothing outside it.
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4, 5, 6}));
}

}  // namespace
