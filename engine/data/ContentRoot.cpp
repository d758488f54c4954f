#include "engine/data/ContentRoot.h"

#include <cstdio>

#include "engine/base/Utf8.h"

namespace fc {

namespace fs = std::filesystem;

ContentRoot::ContentRoot(fs::path root) {
    std::error_code ec;
    fs::path abs = fs::weakly_canonical(fs::absolute(root, ec), ec);
    _root = ec ? root.lexically_normal() : abs;
}

std::optional<fs::path> ContentRoot::Resolve(const std::string& relative, std::string& error) const {
    if (relative.empty()) {
        error = "empty path";
        return std::nullopt;
    }
    if (relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos) {
        error = "'" + Printable(relative) + "' is not a content path";
        return std::nullopt;
    }
    fs::path rel(relative);
    // On Windows "C:x" has a root name and "/x" a root directory though neither is absolute, and
    // joining either to `_root` would replace part of it.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        error = "'" + relative + "' is an absolute path; content paths are relative to the content folder";
        return std::nullopt;
    }
    // "a/../b" stays inside; only a path that climbs above the root leaves it.
    fs::path normal = rel.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        error = "'" + Printable(relative) + "' leaves the content folder";
        return std::nullopt;
    }
    // Symbolic links inside the root must not lead out of it either.
    std::error_code ec;
    fs::path full = fs::weakly_canonical(_root / rel, ec);
    if (ec) full = (_root / rel).lexically_normal();
    // Compares whole path elements, not characters: with the root /data/content,
    // /data/content2/a.json differs at the last root element and is refused. Passing both ends
    // also covers a path shorter than the root.
    auto [rootEnd, fullIt] = std::mismatch(_root.begin(), _root.end(), full.begin(), full.end());
    if (rootEnd != _root.end()) {
        error = "'" + Printable(relative) + "' leaves the content folder";
        return std::nullopt;
    }
    return full;
}

std::optional<fs::path> ContentRoot::ScenePath(const std::string& sceneName, std::string& error) const {
    if (sceneName.find('/') != std::string::npos) {
        error = "scene name '" + Printable(sceneName) + "' may not contain a slash";
        return std::nullopt;
    }
    if (sceneName.find_first_not_of('.') == std::string::npos) {
        error = sceneName.empty() ? "a scene name may not be empty"
                                  : "scene name '" + sceneName + "' is only dots, not a name";
        return std::nullopt;
    }
    if (sceneName.find_first_not_of(" \t") == std::string::npos) {
        error = "scene name '" + sceneName + "' is only blanks, not a name";
        return std::nullopt;
    }
    for (unsigned char c : sceneName)
        if (c < 0x20 || c == 0x7F) {
            error = "scene name '" + Printable(sceneName) + "' holds a control character (a line break, a tab, ...)";
            return std::nullopt;
        }
    if (!IsUtf8(sceneName)) {
        error = "scene name '" + PrintableUtf8(sceneName) + "' is not UTF-8 text";
        return std::nullopt;
    }
    const std::string ext = ".json";
    if (sceneName.size() > ext.size() && sceneName.compare(sceneName.size() - ext.size(), ext.size(), ext) == 0) {
        error = "scene name '" + Printable(sceneName) + "' ends in .json; scenes are named without it ('" +
                Printable(sceneName.substr(0, sceneName.size() - ext.size())) + "')";
        return std::nullopt;
    }
    return Resolve("scenes/" + sceneName + ".json", error);
}

std::string ContentRoot::SceneNameOf(const std::string& relative) {
    // "scenes/" before the name, ".json" after it.
    if (relative.rfind("scenes/", 0) != 0 || relative.size() <= 12) return "";
    // "scenes/Core.json" has 16 characters, so 16 - 12 = 4 are taken from position 7.
    return relative.substr(7, relative.size() - 12);
}

std::string ContentRoot::Check(const fs::path& p) {
    std::error_code ec;
    fs::file_status st = fs::status(p, ec);
    // Tested before `ec`, because status may set `ec` for a missing file as well.
    if (st.type() == fs::file_type::not_found) return "missing";
    if (ec) return Printable(p.string()) + ": " + ec.message();
    return "";
}

std::string ContentRoot::Printable(const std::string& text) {
    std::string out;
    // Unsigned, so UTF-8 bytes above 0x7F do not compare as negative and pass through unchanged; a
    // newline becomes \x0A.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string ContentRoot::Relative(const fs::path& p) const {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(p, ec);
    if (ec) full = p;
    return full.lexically_relative(_root).generic_string();
}

}  // namespace fc
