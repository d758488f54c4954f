#pragma once
// Public no-argument members of component types, by name, so data files and tools can name them:
// button clicks bound in a scene, authoring commands run from the editor. Derived types find the
// actions of their bases.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fc {

class Component;

class ActionTable {
public:
    using Invoker = bool (*)(Component&);  // false when the component is not of the type
    bool Register(const char* name, Invoker invoke) {
        _entries.emplace_back(name, invoke);
        return true;
    }
    // Runs the action on `target`; false when no registered action of that name fits it.
    bool Invoke(Component& target, std::string_view name) const {
        for (auto& [n, invoke] : _entries)
            if (n == name && invoke(target)) return true;
        return false;
    }
    bool Has(std::string_view name) const {
        for (auto& [n, f] : _entries)
            if (n == name) return true;
        return false;
    }

private:
    std::vector<std::pair<std::string, Invoker>> _entries;
};

// The invoker of `Type::Method`, for a registration.
#define FC_ACTION_INVOKER(Type, Method)    \
    [](::fc::Component& c) -> bool {       \
        auto* t = dynamic_cast<Type*>(&c); \
        if (t) t->Method();                \
        return t != nullptr;               \
    }

}  // namespace fc
