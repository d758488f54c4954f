/*
 * Turns the text of a reference into an object and lists the content files such a text can name. A
 * path ending in ".json" goes to the content database and any other to the scene.
 */
#include "editor/SceneReferences.h"

#include <algorithm>
#include <filesystem>

#include "engine/data/ContentDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace fc::editor {

namespace {
// Case-sensitive, and a bare ".json" does not count.
bool IsContentPath(const std::string& s) { return s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0; }
}  // namespace

Object* ResolveReference(const Json& j, Scene& scene, ContentDatabase& content, std::string& why) {
    // Leaves `why` untouched, so callers pass it in empty and can tell "no reference" from a
    // failure.
    if (j.is_null()) return nullptr;
    if (!j.is_string()) {
        why = "a reference is an object path (\"Track/Ground\"), a content path or null";
        return nullptr;
    }
    std::string path = j.get<std::string>();
    if (IsContentPath(path)) {
        Object* loaded = LoadContentReference(content, path);
        if (!loaded) why = "'" + path + "' cannot be loaded";
        return loaded;
    }
    SceneObject* target = scene.Find(path);
    if (!target) why = "no object '" + path + "' in scene '" + scene.Name() + "'";
    return target;
}

RefCodec ReferenceCodec(Scene& scene, ContentDatabase& content) {
    RefCodec refs;
    // The codec holds references to both, so scene and content must outlive it.
    refs.read = [&scene, &content](const Json& j, std::string& why) -> Object* {
        return ResolveReference(j, scene, content, why);
    };
    return refs;
}

Object* LoadContentReference(ContentDatabase& content, const std::string& path) {
    if (path.rfind("templates/", 0) == 0) return content.LoadTemplate(path);
    return content.LoadAsset(path);
}

std::vector<std::string> ContentReferencePaths(const ContentDatabase& content) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path& root = content.Root().Path();
    for (const char* folder : {"templates", "settings", "resources"}) {
        std::error_code ec;
        if (!fs::is_directory(root / folder, ec)) continue;
        // The error-code forms keep file system errors from throwing; a failed step ends this
        // folder's walk and keeps what was found.
        for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            // The generic form uses forward slashes on every platform, as the "templates/" prefix
            // test needs.
            out.push_back(fs::relative(it->path(), root, ec).generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace fc::editor
