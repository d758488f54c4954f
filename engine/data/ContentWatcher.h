#pragma once
// Notices content files (scenes, templates, settings, resources) changed on disk, by their
// modification times, for hot reload in the editor and in a running game.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fc {

class ContentWatcher {
public:
    explicit ContentWatcher(std::filesystem::path root);
    // The content paths ("settings/Gate.json") changed, added or removed since the last call
    // (the first call only takes stock).
    std::vector<std::string> Changed();
    // Takes stock again without reporting (after the editor wrote a file itself).
    void Rescan() { _known = Scan(); }

private:
    using Stamps = std::map<std::string, std::filesystem::file_time_type>;
    Stamps Scan() const;
    std::filesystem::path _root;
    Stamps _known;
    bool _started = false;
};

}  // namespace fc
