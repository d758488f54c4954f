#pragma once
// Component and settings-asset types by the names the data files use.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace fc {

class Asset;

class TypeRegistry {
public:
    using ComponentFactory = std::unique_ptr<Component> (*)();
    using AssetFactory = std::unique_ptr<Asset> (*)();

    // Data files name types by their bare class name, so two types of one name in different
    // namespaces would replace each other depending on start-up order: the second one is a
    // start-up error that names both, and the program stops.
    static bool RegisterComponent(const char* name, ComponentFactory f, const std::type_info& type);
    static bool RegisterAsset(const char* name, AssetFactory f, const std::type_info& type);
    static bool RegisterComponent(const char* name, ComponentFactory f);
    static bool RegisterAsset(const char* name, AssetFactory f);
    static std::unique_ptr<Component> CreateComponent(const std::string& name);
    static std::unique_ptr<Asset> CreateAsset(const std::string& name);
    static bool HasComponent(const std::string& name);
    static std::vector<std::string> ComponentNames();
    static std::vector<std::string> AssetNames();
};

}  // namespace fc

// In the component's .cpp, at namespace scope.
#define FC_REGISTER_COMPONENT(Type)                                                                  \
    static const bool fc_registered_##Type [[maybe_unused]] = ::fc::TypeRegistry::RegisterComponent( \
        Type::kTypeName, []() -> std::unique_ptr<::fc::Component> { return std::make_unique<Type>(); }, typeid(Type))
#define FC_REGISTER_ASSET(Type)                                                                  \
    static const bool fc_registered_##Type [[maybe_unused]] = ::fc::TypeRegistry::RegisterAsset( \
        Type::kTypeName, []() -> std::unique_ptr<::fc::Asset> { return std::make_unique<Type>(); }, typeid(Type))
