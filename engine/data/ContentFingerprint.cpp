#include "engine/data/ContentFingerprint.h"

#include <fstream>
#include <vector>

#include "engine/data/StateHash.h"

namespace fc {

namespace fs = std::filesystem;

ContentFingerprint FingerprintContent(const fs::path& root) {
    ContentFingerprint out;
    std::error_code ec;
    std::vector<char> buffer(1 << 16);
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        uint64_t h = HashBytes(nullptr, 0);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            h = HashBytes(buffer.data(), static_cast<size_t>(in.gcount()), h);
        }
        out.files[it->path().lexically_relative(root).generic_string()] = h;
    }
    uint64_t total = HashBytes(nullptr, 0);
    for (const auto& [path, h] : out.files) {
        total = HashBytes(path.data(), path.size() + 1, total);  // with its terminator: names stay apart
        total = HashBytes(&h, sizeof h, total);
    }
    out.total = total;
    return out;
}

std::string FirstContentDifference(const ContentFingerprint& recorded, const ContentFingerprint& now, int* count) {
    std::string first;
    int n = 0;
    auto note = [&](const std::string& what) {
        if (first.empty()) first = what;
        ++n;
    };
    for (const auto& [path, h] : recorded.files) {
        auto it = now.files.find(path);
        if (it == now.files.end())
            note(path + " is missing");
        else if (it->second != h)
            note(path + " changed");
    }
    for (const auto& [path, h] : now.files)
        if (!recorded.files.count(path)) note(path + " is new");
    if (count) *count = n;
    return first;
}

}  // namespace fc
