#include "engine/physics/LayerMask.h"

#include <filesystem>

#include "engine/physics/PhysicsLayers.h"
#include "engine/scene/Layers.h"

namespace fc {

uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) { return Layers::GetMask(names); }

int LayerMask::NameToLayer(const std::string& name) { return Layers::NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

bool LayerMask::LoadProjectSettings(const std::string& contentRoot) {
    std::string path = (std::filesystem::path(contentRoot) / PhysicsLayers::kSettingsPath).string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;  // no settings: the built-in layers hold
    PhysicsLayers& table = PhysicsLayers::Current();
    if (!table.LoadFile(path)) return false;
    // One list of names for the whole engine: the scene's layer table takes the same names.
    std::vector<std::string> names;
    for (int i = 0; i < table.Count(); ++i) names.push_back(table.LayerToName(i));
    Layers::SetNames(std::move(names));
    return true;
}

}  // namespace fc
