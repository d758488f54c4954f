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
    // scenes/Core.json -> "Core"; "" for a path outside scenes/ (the content watcher hands over
    // .json files only).
    static std::string SceneNameOf(const std::string& relative);
    // The path as data files write it: relative to the root with forward slashes.
    std::string Relative(const std::filesystem::path& p) const;

    // Whether a file is there, without throwing: "" when it is, "missing" when it is not, else
    // a one-line reason naming the path (too long a name, a loop of links, no permission).
    static std::string Check(const std::filesystem::path& p);
    // A name or path fit for one log line: control bytes are written as \xNN.
    static std::string Printable(const std::string& text);

private:
    std::filesystem::path _root;
};

}  // namespace fc
