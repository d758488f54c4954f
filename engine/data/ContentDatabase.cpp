#include "engine/data/ContentDatabase.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

namespace fs = std::filesystem;

namespace {
ContentDatabase* gMain = nullptr;
}  // namespace

// Registers itself with the world as scene source and object copier, and the destructor calls the
// world again to undo it, so the world must outlive the database. Templates live in a scene of
// their own, apart from those being played.
ContentDatabase::ContentDatabase(World& world, fs::path root)
    : _world(world), _root(std::move(root)), _prototypes(std::make_unique<Scene>(&world, "Templates", true)) {
    world.SetSceneSource(this);
    world.SetObjectCopier(this);
    gMain = this;
    for (const std::string& stale : RemoveStaleTemporaries((_root.Path() / "scenes").string(), true))
        Log::Main().Info("Removed " + stale + ", left by a scene save that was cut short");
}

ContentDatabase::~ContentDatabase() {
    // Another database may have become main since, and its pointer must survive this one's
    // destruction.
    if (gMain == this) gMain = nullptr;
    _world.SetSceneSource(nullptr);
    _world.SetObjectCopier(nullptr);
}

ContentDatabase* ContentDatabase::Main() { return gMain; }

void ContentDatabase::MakeMain() { gMain = this; }

// The text replaces the scene's file until DropSceneText is called. It is not parsed here, so a
// mistake in it shows up only when the scene is loaded.
void ContentDatabase::UseSceneText(const std::string& name, std::string text) { _sceneTexts[name] = std::move(text); }

void ContentDatabase::DropSceneText(const std::string& name) { _sceneTexts.erase(name); }

bool ContentDatabase::ReadTextFile(const std::string& relative, std::string& text, std::string& shown) {
    std::string error;
    // Paths go through the content root before anything is opened. When it refuses one, shown
    // stays as the caller passed it, because it is filled in only afterwards.
    auto path = _root.Resolve(relative, error);
    if (!path) {
        Log::Main().Error(error);
        return false;
    }
    shown = (_root.Path() / relative).lexically_normal().string();
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Main().Error(shown + ": cannot be read (" + std::strerror(errno) + ")");
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    text = std::move(buf).str();
    return true;
}

std::optional<Json> ContentDatabase::ParseJson(const std::string& text, const std::string& shown) {
    try {
        // The parser reports bad input by throwing; turning that into a log line and an empty
        // result means that no caller needs a handler.
        return Json::parse(text);
    } catch (const Json::exception& e) {
        Log::Main().Error(shown + ": not valid JSON (" + e.what() + ")");
        return std::nullopt;
    }
}

std::optional<Json> ContentDatabase::ReadJsonFile(const std::string& relative, std::string* displayName) {
    std::string text, shown;
    bool read = ReadTextFile(relative, text, shown);
    if (displayName) *displayName = shown;
    if (!read) return std::nullopt;
    return ParseJson(text, shown);
}

bool ContentDatabase::SceneReadable(const std::string& name, std::string& problem) const {
    std::string error;
    auto path = _root.ScenePath(name, error);
    if (!path) {
        problem = "Scene '" + ContentRoot::Printable(name) + "' refused: " + error;
        return false;
    }
    if (_sceneTexts.count(name)) return true;  // the edited state stands in for the file, which may not exist yet
    if (std::string check = ContentRoot::Check(*path); check == "missing") {
        problem = "Scene '" + ContentRoot::Printable(name) + "' not found in " + _root.Path().string();
        return false;
    } else if (!check.empty()) {
        problem = "Scene '" + ContentRoot::Printable(name) + "' cannot be read: " + check;
        return false;
    }
    return true;
}

bool ContentDatabase::Populate(World&, Scene& scene, const std::string& name) {
    std::unique_ptr<Preparation> prepared = TakePreparation(name);
    std::string problem;
    if (!SceneReadable(name, problem)) {
        Log::Main().Error(problem);
        return false;
    }
    std::string file;
    std::shared_ptr<const Json> doc = SceneDocument(name, file);
    if (!doc) return false;
    if (prepared && prepared->doc == doc && prepared->file == file && prepared->contentRevision == _contentRevision) {
        // What its making said is said now, as a load that read the file now would say it.
        for (const LogEntry& e : prepared->lines) Log::Main().Write(e.level, e.text);
        if (prepared->reader) prepared->reader->Finish();
        scene.TakeObjects(*prepared->scene);
        return true;
    }
    DataErrors errors(file);
    ReadObjects(*doc, scene, nullptr, errors);
    return true;
}

// Levels come back again and again: a scene file's text is read each time (cheap), but parsed
// only when it differs from the last parse, so a level swap does not pay for the parse.
std::shared_ptr<const Json> ContentDatabase::SceneDocument(const std::string& name, std::string& file) {
    std::string relative = "scenes/" + name + ".json";
    std::string text;
    if (auto kept = _sceneTexts.find(name); kept != _sceneTexts.end()) {
        text = kept->second;
        file = relative + " (as edited)";
    } else if (!ReadTextFile(relative, text, file)) {
        return nullptr;
    }
    size_t hash = std::hash<std::string>{}(text);
    auto it = _sceneDocuments.find(name);
    // The hash rules out most changed texts cheaply, and the full comparison makes sure that two
    // texts with the same hash are not confused.
    if (it != _sceneDocuments.end() && it->second.hash == hash && it->second.text == text) return it->second.doc;
    auto doc = ParseJson(text, file);
    if (!doc) {
        // Dropping the older parse means a scene whose current text is broken no longer counts as
        // loaded.
        _sceneDocuments.erase(name);
        return nullptr;
    }
    auto shared = std::make_shared<const Json>(std::move(*doc));
    // Callers share ownership of the document, so one still reading it is unaffected when a later
    // load replaces this entry.
    _sceneDocuments[name] = {hash, std::move(text), shared};
    return shared;
}

Object* ContentDatabase::LoadPath(const std::string& path) {
    return path.rfind("templates/", 0) == 0 ? LoadUnderTemplates(path) : static_cast<Object*>(LoadAsset(path));
}

ObjectReader::PathLoader ContentDatabase::PathLoader() {
    return [this](const std::string& path) { return LoadPath(path); };
}

std::vector<SceneObject*> ContentDatabase::ReadObjects(const Json& doc, Scene& scene, Transform* parent,
                                                       DataErrors& errors) {
    ObjectReader reader(doc, scene, parent, errors, PathLoader());
    reader.Finish();
    return reader.Roots();
}

Asset* ContentDatabase::AddAsset(const std::string& path, std::unique_ptr<Asset> asset) {
    asset->SetPath(path);
    if (_assets.count(path)) ++_contentRevision;  // scenes built ahead still name the old one
    Asset* raw = asset.get();
    _assets[path] = std::move(asset);
    return raw;
}

Asset* ContentDatabase::LoadAsset(const std::string& path) {
    if (auto it = _assets.find(path); it != _assets.end()) return it->second.get();
    // If asset A refers to B and B back to A, the second request for A arrives while A is still
    // being read and not yet stored. Without this test the two would load each other endlessly.
    if (_loading.count(path)) {
        Log::Main().Error(path + ": refers to itself");
        return nullptr;
    }
    std::string file;
    auto doc = ReadJsonFile(path, &file);
    // A failure is not remembered, so the next request for the path tries the file again.
    if (!doc) return nullptr;
    return LoadAssetFrom(path, *doc, file);
}

Asset* ContentDatabase::LoadAssetFrom(const std::string& path, const Json& document, const std::string& file) {
    if (auto it = _assets.find(path); it != _assets.end()) return it->second.get();
    const Json* doc = &document;
    DataErrors errors(file);
    if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
        errors.Add("/type", "expected the asset's \"type\"");
        return nullptr;
    }
    std::string type = (*doc)["type"].get<std::string>();
    std::unique_ptr<Asset> asset = TypeRegistry::CreateAsset(type);
    if (!asset) {
        errors.Add("/type", "unknown asset type '" + type + "'");
        return nullptr;
    }
    _loading.insert(path);
    RefCodec codec = ObjectReader::Codec(nullptr, PathLoader());
    JsonFieldReader r(*doc, "", errors, codec, {"type"});
    asset->Fields(r);
    r.FinishObject();
    _loading.erase(path);
    return AddAsset(path, std::move(asset));
}

Asset* ContentDatabase::LoadResource(const std::string& name) {
    // A resource is a bare name: "coin" becomes resources/coin.json. Refusing slashes keeps the
    // lookup in that one folder.
    if (name.find('/') != std::string::npos) {
        Log::Main().Error("Resource name '" + name + "' may not contain a slash");
        return nullptr;
    }
    return LoadAsset("resources/" + name + ".json");
}

// A course element keeps its settings beside its templates: a file there with an asset's "type"
// and no objects is that asset.
Object* ContentDatabase::LoadUnderTemplates(const std::string& path) {
    if (auto it = _templates.find(path); it != _templates.end()) return it->second;
    if (auto it = _assets.find(path); it != _assets.end()) return it->second.get();
    if (_loading.count(path)) return LoadTemplate(path);  // says why
    std::string file;
    auto doc = ReadJsonFile(path, &file);
    if (!doc) return nullptr;
    if (doc->is_object() && !doc->contains("objects") && doc->contains("type")) return LoadAssetFrom(path, *doc, file);
    return LoadTemplateFrom(path, *doc, file);
}

SceneObject* ContentDatabase::LoadTemplate(const std::string& path) {
    if (auto it = _templates.find(path); it != _templates.end()) return it->second;
    if (_loading.count(path)) {
        Log::Main().Error(path + ": a template cannot contain itself");
        return nullptr;
    }
    std::string file;
    auto doc = ReadJsonFile(path, &file);
    if (!doc) return nullptr;
    return LoadTemplateFrom(path, *doc, file);
}

SceneObject* ContentDatabase::LoadTemplateFrom(const std::string& path, const Json& document, const std::string& file) {
    const Json* doc = &document;
    DataErrors errors(file);
    _loading.insert(path);
    std::vector<SceneObject*> roots = ReadObjects(*doc, *_prototypes, nullptr, errors);
    _loading.erase(path);
    if (roots.empty()) {
        errors.Add("/objects", "a template needs one object");
        return nullptr;
    }
    roots.front()->SetTemplatePath(path);
    _templates[path] = roots.front();
    return roots.front();
}

SceneObject* ContentDatabase::Copy(const SceneObject& original, Scene& scene, Transform* parent) {
    return _copier.Copy(original, scene, parent);
}

bool ContentDatabase::CopyOnto(const SceneObject& original, SceneObject& target, std::vector<Component*>& extras) {
    return _copier.CopyOnto(original, target, true, &extras);
}

void ContentDatabase::CopyFields(Component& from, Component& to) { _copier.CopyFields(from, to, true); }

bool ContentDatabase::IsLoaded(const std::string& relative) const {
    if (_assets.count(relative) || _templates.count(relative)) return true;
    std::string scene = ContentRoot::SceneNameOf(relative);
    // For a scene, loaded means that its parse is kept. SceneNameOf gives an empty name for paths
    // that are not scenes.
    return !scene.empty() && _sceneDocuments.count(scene);
}

bool ContentDatabase::Reload(const std::string& relative) {
    ++_contentRevision;
    if (relative.rfind("scenes/", 0) == 0) {
        // Read again on the next load (the parse is kept only while the text is the same).
        return true;
    }
    if (auto it = _templates.find(relative); it != _templates.end()) {
        std::string file;
        auto doc = ReadJsonFile(relative, &file);
        if (!doc) return false;
        DataErrors errors(file);
        _loading.insert(relative);
        std::vector<SceneObject*> roots = ReadObjects(*doc, *_prototypes, nullptr, errors);
        _loading.erase(relative);
        if (roots.empty() || !errors.Empty()) {
            for (SceneObject* r : roots) _world.DestroyImmediate(r);
            if (roots.empty()) errors.Add("/objects", "a template needs one object");
            return false;
        }
        SceneObject* old = it->second;
        roots.front()->SetTemplatePath(relative);
        // Every reference to the template (catalogues, components' template fields) now reaches the new one.
        Object::SwapHandles(*old, *roots.front());
        it->second = roots.front();
        _world.DestroyImmediate(old);
        return true;
    }
    if (auto it = _assets.find(relative); it != _assets.end()) {
        std::string file;
        auto doc = ReadJsonFile(relative, &file);
        if (!doc) return false;
        DataErrors errors(file);
        Asset& asset = *it->second;
        if (!doc->is_object() || !doc->contains("type") || (*doc)["type"] != asset.TypeName()) {
            errors.Add("/type",
                       std::string("expected \"") + asset.TypeName() + "\"; the loaded asset keeps its values");
            return false;
        }
        std::unique_ptr<Asset> fresh = TypeRegistry::CreateAsset(asset.TypeName());
        RefCodec codec = ObjectReader::Codec(nullptr, PathLoader());
        // Read into a fresh asset first, so a faulty file leaves the loaded one as it was.
        {
            JsonFieldReader check(*doc, "", errors, codec, {"type"});
            fresh->Fields(check);
            check.FinishObject();
        }
        if (!errors.Empty()) return false;
        // The loaded asset takes the new values in place: fields the file leaves out go back to
        // their defaults, as a fresh load would give them.
        Json values;
        RefCodec keep;
        keep.write = [](Object* o) {
            return o ? Json{{"$handle", {o->GetHandle().index, o->GetHandle().generation}}} : Json();
        };
        keep.read = [](const Json& j, std::string&) -> Object* {
            if (!j.is_object()) return nullptr;
            return Object::Resolve({j["$handle"][0].get<uint32_t>(), j["$handle"][1].get<uint32_t>()});
        };
        JsonFieldWriter out(values, keep);
        fresh->Fields(out);
        DataErrors quiet(file);
        JsonFieldReader in(values, "", quiet, keep);
        asset.Fields(in);
        return true;
    }
    return true;
}

}  // namespace fc
