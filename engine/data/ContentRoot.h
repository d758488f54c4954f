#pragma once
// The folder all game data lives in. Names and paths from data files resolve only inside it.
#include <filesystem>
#include <optional>
#include <string>

namespace fc {

class ContentRoot {
public:
    explicit ContentRoot(std::filesystem::path root);
    const std::filesystem::path& Path() const { return _root; }

    // A relative path such as "settings/Level.json"; refused (nullopt, `error` set) when it is
    // absolute, climbs with "..", or otherwise lands outside the root.
    std::optional<std::filesystem::path> Resolve(const std::string& relative, std::string& error) const;
    // "Core" -> scenes/Core.json, with the same rules.
    std::optional<std::filesystem::path> ScenePath(const std::string& sceneName, std::string& error) const;
    // The path as data files write it: relative to the root with forward slashes.
    std::string Relative(const std::filesystem::path& p) const;

private:
    std::filesystem::path _root;
};

}  // namespace fc
