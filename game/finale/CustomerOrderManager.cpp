#include "game/finale/CustomerOrderManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/CustomLogger.h"

namespace Finale {

FC_REGISTER_COMPONENT(CustomerOrderManager);

void CustomerOrderManager::Fields(fc::FieldVisitor& v) {
    v.Field("requiredCount", requiredCount);
    v.Field("fillerCount", fillerCount);
    v.Field("minReq", minReq);
    v.Field("maxReq", maxReq);
    v.Field("allIngredients", allIngredients);
}

void CustomerOrderManager::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("required", required);
    v.Field("fillers", fillers);
}

void CustomerOrderManager::GetOrder() {
    required.clear();
    fillers.clear();
    fc::Random& random = fc::Random::Main();
    std::vector<std::pair<float, Ingredient>> keyed;
    keyed.reserve(allIngredients.size());
    for (const Ingredient& i : allIngredients) keyed.emplace_back(random.Value(), i);
    // Sorting by the random keys is the shuffle; entries with equal keys keep their relative
    // order. Whole entries are shuffled and types are never compared, so a type listed twice can
    // be drawn twice.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) allIngredients[i] = keyed[i].second;

    // A negative count is taken as zero: -1 required and 2 fillers make an order of 2, both
    // fillers.
    int wanted = std::max(requiredCount, 0) + std::max(fillerCount, 0);
    // Too short a list cannot give the whole order: the draw stops at its end.
    if (static_cast<size_t>(wanted) > allIngredients.size())
        Utilities::Helpers::CustomLogger::LogWarning(
            this, fc::Format("The order needs {0} ingredients but only {1} are listed; it stops at the end of the list",
                             {std::to_string(wanted), std::to_string(allIngredients.size())}));
    // With the default counts and three entries, indices 0 and 1 become required and index 2 the
    // filler. With only two entries there is no filler.
    for (int i = 0; i < wanted && static_cast<size_t>(i) < allIngredients.size(); ++i) {
        OrderRequest request;
        if (i < requiredCount) {
            request.Set(allIngredients[static_cast<size_t>(i)].type, random.Range(minReq, maxReq));
            required.push_back(request);
        } else {
            request.Set(allIngredients[static_cast<size_t>(i)].type);
            fillers.push_back(request);
        }
    }
}

}  // namespace Finale
