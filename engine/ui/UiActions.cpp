#include "engine/ui/UiActions.h"

#include <string>
#include <utility>
#include <vector>

namespace fc {

namespace {
std::vector<std::pair<std::string, UiActions::Invoker>>& Table() {
    static std::vector<std::pair<std::string, UiActions::Invoker>> t;
    return t;
}
}  // namespace

bool UiActions::Register(const char* name, Invoker invoke) {
    Table().emplace_back(name, invoke);
    return true;
}

bool UiActions::Invoke(Component& target, std::string_view name) {
    for (auto& [n, invoke] : Table())
        if (n == name && invoke(target)) return true;
    return false;
}

bool UiActions::Has(std::string_view name) {
    for (auto& [n, f] : Table())
        if (n == name) return true;
    return false;
}

}  // namespace fc
