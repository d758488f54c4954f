/*
 * Finds changed content files by comparing two snapshots of path and modification time: Scan takes
 * a new one, and Changed sets it against the last and then keeps it for the next call.
 */
#include "engine/data/ContentWatcher.h"

namespace fc {

namespace fs = std::filesystem;

ContentWatcher::ContentWatcher(fs::path root) : _root(std::move(root)) {}

ContentWatcher::Stamps ContentWatcher::Scan() const {
    Stamps out;
    for (const char* folder : {"scenes", "templates", "settings", "resources"}) {
        std::error_code ec;
        // A content root need not have all four folders.
        if (!fs::is_directory(_root / folder, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(_root / folder, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
            auto stamp = it->last_write_time(ec);
            if (!ec) out[fs::relative(it->path(), _root, ec).generic_string()] = stamp;
        }
    }
    return out;
}

std::vector<std::string> ContentWatcher::Changed() {
    Stamps now = Scan();
    std::vector<std::string> changed;
    if (_started) {
        for (const auto& [path, stamp] : now) {
            auto it = _known.find(path);
            // Any difference counts, not only a later time, so a file replaced by an older copy is
            // reported too.
            if (it == _known.end() || it->second != stamp) changed.push_back(path);
        }
        for (const auto& [path, stamp] : _known)
            if (!now.count(path)) changed.push_back(path);
    }
    _started = true;
    _known = std::move(now);
    return changed;
}

}  // namespace fc
