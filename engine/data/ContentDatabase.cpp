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
// Read by the loader itself; everything else on an object is its own fields'.
const std::set<std::string> kObjectKeys{"id", "components", "children"};
const std::set<std::string> kComponentKeys{"type", "id", "enabled"};

}  // namespace

ContentDatabase::ContentDatabase(World& world, fs::path root)
    : _world(world), _root(std::move(root)), _prototypes(std::make_unique<Scene>(&world, "Templates", true)) {
    world.SetSceneSource(this);
    world.SetObjectCopier(this);
    gMain = this;
    for (const std::string& stale : RemoveStaleTemporaries((_root.Path() / "scenes").string(), true))
        Log::Main().Info("Removed " + stale + ", left by a scene save that was cut short");
}

ContentDatabase::~ContentDatabase() {
    if (gMain == this) gMain = nullptr;
    _world.SetSceneSource(nullptr);
    _world.SetObjectCopier(nullptr);
}

ContentDatabase* ContentDatabase::Main() { return gMain; }

void ContentDatabase::MakeMain() { gMain = this; }

void ContentDatabase::UseSceneText(const std::string& name, std::string text) { _sceneTexts[name] = std::move(text); }

void ContentDatabase::DropSceneText(const std::string& name) { _sceneTexts.erase(name); }

bool ContentDatabase::ReadTextFile(const std::string& relative, std::string& text, std::string& shown) {
    std::string error;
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

bool ContentDatabase::Populate(World&, Scene& scene, const std::string& name) {
    std::string error;
    auto path = _root.ScenePath(name, error);
    if (!path) {
        Log::Main().Error("Scene '" + ContentRoot::Printable(name) + "' refused: " + error);
        return false;
    }
    if (_sceneTexts.count(name)) {
        // The edited state stands in for the file, which may not exist yet.
    } else if (std::string problem = ContentRoot::Check(*path); problem == "missing") {
        Log::Main().Error("Scene '" + ContentRoot::Printable(name) + "' not found in " + _root.Path().string());
        return false;
    } else if (!problem.empty()) {
        Log::Main().Error("Scene '" + ContentRoot::Printable(name) + "' cannot be read: " + problem);
        return false;
    }
    std::string file;
    std::shared_ptr<const Json> doc = SceneDocument(name, file);
    if (!doc) return false;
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
    if (it != _sceneDocuments.end() && it->second.hash == hash && it->second.text == text) return it->second.doc;
    auto doc = ParseJson(text, file);
    if (!doc) {
        _sceneDocuments.erase(name);
        return nullptr;
    }
    auto shared = std::make_shared<const Json>(std::move(*doc));
    _sceneDocuments[name] = {hash, std::move(text), shared};
    return shared;
}

RefCodec ContentDatabase::ReadCodec(ReadState& state) {
    RefCodec codec;
    codec.read = [this, &state](const Json& j, std::string& error) -> Object* {
        if (j.is_number_integer()) {
            auto it = state.ids.find(j.get<int>());
            if (it == state.ids.end()) {
                error = "no object or component with id " + std::to_string(j.get<int>()) + " in this file";
                return nullptr;
            }
            return it->second;
        }
        if (j.is_string()) {
            std::string path = j.get<std::string>();
            Object* o =
                path.rfind("templates/", 0) == 0 ? LoadUnderTemplates(path) : static_cast<Object*>(LoadAsset(path));
            if (!o) error = "'" + path + "' cannot be loaded";
            return o;
        }
        error = "expected null, an id or a content path";
        return nullptr;
    };
    return codec;
}

std::vector<SceneObject*> ContentDatabase::ReadObjects(const Json& doc, Scene& scene, Transform* parent,
                                                       DataErrors& errors) {
    std::vector<SceneObject*> roots;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        errors.Add("/objects", "expected a list of objects");
        return roots;
    }
    ReadState state;
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (SceneObject* o = ReadObject(objects[i], "/objects/" + std::to_string(i), scene, parent, errors, state))
            roots.push_back(o);
    RefCodec codec = ReadCodec(state);
    for (PendingObject& p : state.objects) {
        JsonFieldReader r(*p.json, std::move(p.pointer), errors, codec, &kObjectKeys);
        p.object->Fields(r);
        r.FinishObject();
    }
    for (Pending& p : state.pending) {
        JsonFieldReader r(*p.json, std::move(p.pointer), errors, codec, &kComponentKeys);
        p.component->Fields(r);
        r.FinishObject();
    }
    return roots;
}

SceneObject* ContentDatabase::ReadObject(const Json& j, const std::string& ptr, Scene& scene, Transform* parent,
                                         DataErrors& errors, ReadState& state) {
    if (!j.is_object()) {
        errors.Add(ptr, "expected an object");
        return nullptr;
    }
    SceneObject* o = scene.CreateObject("Object");  // its own fields are read once the file's ids are known
    if (parent) o->GetTransform().SetParent(parent, false);
    if (auto it = j.find("id"); it != j.end()) {
        if (!it->is_number_integer() || it->get<int>() <= 0) {
            errors.Add(ptr + "/id", "expected a positive whole number");
        } else if (state.ids.count(it->get<int>())) {
            errors.Add(ptr + "/id", "id " + std::to_string(it->get<int>()) + " is used twice");
        } else {
            state.ids[it->get<int>()] = o;
            o->SetFileId(it->get<int>());
        }
    }
    state.objects.push_back({o, &j, ptr});
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            errors.Add(ptr + "/components", "expected a list of components");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& cj = (*it)[i];
                std::string cptr = ptr + "/components/" + std::to_string(i);
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    errors.Add(cptr, "expected an object with a \"type\"");
                    continue;
                }
                std::string type = cj["type"].get<std::string>();
                std::unique_ptr<Component> c = TypeRegistry::CreateComponent(type);
                if (!c) {
                    errors.Add(cptr + "/type", "unknown component type '" + type + "'");
                    continue;
                }
                Component* raw = o->AddComponentRaw(std::move(c));
                if (auto id = cj.find("id"); id != cj.end()) {
                    if (!id->is_number_integer() || id->get<int>() <= 0 || state.ids.count(id->get<int>())) {
                        errors.Add(cptr + "/id", "expected an id not used elsewhere in the file");
                    } else {
                        state.ids[id->get<int>()] = raw;
                        raw->SetFileId(id->get<int>());
                    }
                }
                if (auto en = cj.find("enabled"); en != cj.end()) {
                    if (en->is_boolean())
                        raw->SetEnabledRaw(en->get<bool>());
                    else
                        errors.Add(cptr + "/enabled", "expected true or false");
                }
                state.pending.push_back({raw, &cj, cptr});
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            errors.Add(ptr + "/children", "expected a list of objects");
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                ReadObject((*it)[i], ptr + "/children/" + std::to_string(i), scene, &o->GetTransform(), errors, state);
        }
    }
    return o;
}

Asset* ContentDatabase::AddAsset(const std::string& path, std::unique_ptr<Asset> asset) {
    asset->SetPath(path);
    Asset* raw = asset.get();
    _assets[path] = std::move(asset);
    return raw;
}

Asset* ContentDatabase::LoadAsset(const std::string& path) {
    if (auto it = _assets.find(path); it != _assets.end()) return it->second.get();
    if (_loading.count(path)) {
        Log::Main().Error(path + ": refers to itself");
        return nullptr;
    }
    std::string file;
    auto doc = ReadJsonFile(path, &file);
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
    ReadState state;
    RefCodec codec = ReadCodec(state);
    JsonFieldReader r(*doc, "", errors, codec, {"type"});
    asset->Fields(r);
    r.FinishObject();
    _loading.erase(path);
    return AddAsset(path, std::move(asset));
}

Asset* ContentDatabase::LoadResource(const std::string& name) {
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
    return !scene.empty() && _sceneDocuments.count(scene);
}

bool ContentDatabase::Reload(const std::string& relative) {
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
        ReadState state;
        RefCodec codec = ReadCodec(state);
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
