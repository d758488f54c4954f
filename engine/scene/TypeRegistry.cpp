#include "engine/scene/TypeRegistry.h"

#include <map>

#include "engine/scene/Asset.h"
#include "engine/scene/Transform.h"

namespace fc {

namespace {
std::map<std::string, TypeRegistry::ComponentFactory>& Components() {
    static std::map<std::string, TypeRegistry::ComponentFactory> m;
    return m;
}
std::map<std::string, TypeRegistry::AssetFactory>& Assets() {
    static std::map<std::string, TypeRegistry::AssetFactory> m;
    return m;
}
}  // namespace

bool TypeRegistry::RegisterComponent(const char* name, ComponentFactory f) {
    Components()[name] = f;
    return true;
}
bool TypeRegistry::RegisterAsset(const char* name, AssetFactory f) {
    Assets()[name] = f;
    return true;
}
std::unique_ptr<Component> TypeRegistry::CreateComponent(const std::string& name) {
    auto it = Components().find(name);
    return it == Components().end() ? nullptr : it->second();
}
std::unique_ptr<Asset> TypeRegistry::CreateAsset(const std::string& name) {
    auto it = Assets().find(name);
    return it == Assets().end() ? nullptr : it->second();
}
bool TypeRegistry::HasComponent(const std::string& name) { return Components().count(name) > 0; }
std::vector<std::string> TypeRegistry::ComponentNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Components()) out.push_back(k);
    return out;
}

}  // namespace fc
