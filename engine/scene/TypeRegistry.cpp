#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/scene/Asset.h"
#include "engine/scene/Transform.h"

namespace fc {

namespace {

template <class Factory>
struct Registered {
    Factory make;
    std::string fullName;  // with its namespaces, for the duplicate-name error
};

// A static inside the function is built on the first call. Registration runs from static
// initializers in many .cpp files in no fixed order, and a map at namespace scope could be used
// before its own constructor had run.
std::map<std::string, Registered<TypeRegistry::ComponentFactory>>& Components() {
    static std::map<std::string, Registered<TypeRegistry::ComponentFactory>> m;
    return m;
}
std::map<std::string, Registered<TypeRegistry::AssetFactory>>& Assets() {
    static std::map<std::string, Registered<TypeRegistry::AssetFactory>> m;
    return m;
}

std::string Demangled(const std::type_info* type, const char* fallback) {
    if (!type) return fallback;
    int status = 0;
    char* text = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name still identifies the type in the error.
    std::string out = status == 0 && text ? text : type->name();
    // With a null output buffer, __cxa_demangle allocates the text with malloc, so it must go back
    // through free; free accepts null after a failure.
    std::free(text);
    return out;
}

template <class Factory>
bool Add(std::map<std::string, Registered<Factory>>& m, const char* kind, const char* name, Factory f,
         const std::type_info* type) {
    std::string fullName = Demangled(type, name);
    // try_emplace leaves an existing entry untouched, so after a clash the iterator points to the
    // earlier type, which the next line compares.
    auto [it, added] = m.try_emplace(name, Registered<Factory>{f, fullName});
    // Registering a::Door twice returns true and keeps the first factory; a::Door and then b::Door
    // goes on to the error. Without type information a repeated name counts as a clash.
    if (added || (type && it->second.fullName == fullName)) return true;
    // Runs before main: the log is not set up yet, and a silent pick would depend on link order.
    std::fprintf(stderr,
                 "Two %s types are named '%s': %s and %s. Rename one; data files name types by "
                 "their class name alone.\n",
                 kind, name, it->second.fullName.c_str(), fullName.c_str());
    // _Exit need not flush open streams, so the message is pushed out first. It also skips static
    // destructors, which should not run while start-up is half done.
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

bool TypeRegistry::RegisterComponent(const char* name, ComponentFactory f, const std::type_info& type) {
    return Add(Components(), "component", name, f, &type);
}
bool TypeRegistry::RegisterAsset(const char* name, AssetFactory f, const std::type_info& type) {
    return Add(Assets(), "settings asset", name, f, &type);
}
bool TypeRegistry::RegisterComponent(const char* name, ComponentFactory f) {
    return Add(Components(), "component", name, f, nullptr);
}
bool TypeRegistry::RegisterAsset(const char* name, AssetFactory f) {
    return Add(Assets(), "settings asset", name, f, nullptr);
}
std::unique_ptr<Component> TypeRegistry::CreateComponent(const std::string& name) {
    auto it = Components().find(name);
    return it == Components().end() ? nullptr : it->second.make();
}
std::unique_ptr<Asset> TypeRegistry::CreateAsset(const std::string& name) {
    auto it = Assets().find(name);
    return it == Assets().end() ? nullptr : it->second.make();
}
bool TypeRegistry::HasComponent(const std::string& name) { return Components().count(name) > 0; }
std::vector<std::string> TypeRegistry::ComponentNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Components()) out.push_back(k);
    return out;
}
std::vector<std::string> TypeRegistry::AssetNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Assets()) out.push_back(k);
    return out;
}

}  // namespace fc
