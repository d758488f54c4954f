#include <filesystem>
#include <string_view>

#include "engine/data/ContentDatabase.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/Scratch.h"

namespace fc::fuzz {

namespace fs = std::filesystem;

std::string ContentTarget(const uint8_t* data, size_t size) {
    // The game's own content beside, so the fuzzed files can lean on its settings and scenes.
    const fs::path& root = GameContentCopy("content");
    std::string_view all(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        size_t nul = i < 2 ? all.find('\0') : std::string_view::npos;
        parts[i] = all.substr(0, nul);
        all = nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1);
    }
    WriteBytes(root / "scenes/Fuzz.json", parts[0].data(), parts[0].size());
    WriteBytes(root / "templates/Fuzz.json", parts[1].data(), parts[1].size());
    WriteBytes(root / "settings/Fuzz.json", parts[2].data(), parts[2].size());

    World world;
    ContentDatabase content(world, root);
    world.LoadScene("Fuzz", LoadMode::Single);
    for (float dt : {1.0f / 60.0f, 1.0f / 60.0f, 0.3f}) world.Step(dt);
    content.LoadAsset("settings/Fuzz.json");
    if (SceneObject* proto = content.LoadTemplate("templates/Fuzz.json")) {
        SceneObject* copy = world.Instantiate(*proto);
        if (copy) world.Instantiate(*copy, &copy->GetTransform());  // even a copy of a copy under itself
    }
    for (float dt : {1.0f / 60.0f, 0.3f, 1.2f}) world.Step(dt);
    return "";
}

}  // namespace fc::fuzz
