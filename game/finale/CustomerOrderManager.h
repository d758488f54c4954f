#pragma once
// Draws a customer's order when the level starts: `requiredCount` ingredients with quantities
// from `minReq` to `maxReq` - 1 and `fillerCount` fillers, never the same list entry twice.
#include <vector>

#include "engine/scene/Component.h"
#include "game/finale/OrderRequest.h"

namespace Finale {

class CustomerOrderManager : public fc::Component {
    FC_COMPONENT(CustomerOrderManager)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override { GetOrder(); }

    void GetOrder();

    int requiredCount = 2;
    int fillerCount = 1;
    int minReq = 2;
    int maxReq = 7;

    const std::vector<Ingredient>& AllIngredients() const { return allIngredients; }
    void SetAllIngredients(std::vector<Ingredient> list) { allIngredients = std::move(list); }
    const std::vector<OrderRequest>& Required() const { return required; }
    const std::vector<OrderRequest>& Fillers() const { return fillers; }

private:
    std::vector<Ingredient> allIngredients;
    std::vector<OrderRequest> required;
    std::vector<OrderRequest> fillers;
};

}  // namespace Finale
