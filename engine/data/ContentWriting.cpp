#include "engine/data/ContentDatabase.h"

#include <filesystem>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Layers.h"

// Writing scenes back: ids kept where they exist, references as ids or content paths.
namespace fc {

namespace fs = std::filesystem;

void ContentDatabase::AssignIds(const SceneObject& o, std::map<const Object*, int>& ids, std::set<int>& used,
                                int& next) {
    auto take = [&](const Object* obj, int wanted) {
        if (wanted > 0 && !used.count(wanted)) {
            used.insert(wanted);
            ids[obj] = wanted;
            return;
        }
        while (used.count(next)) ++next;
        used.insert(next);
        ids[obj] = next;
    };
    take(&o, o.FileId());
    for (auto& c : o.Components())
        if (!dynamic_cast<Transform*>(c.get())) take(c.get(), c->FileId());
    for (Transform* child : o.GetTransform().Children()) AssignIds(child->GetSceneObject(), ids, used, next);
}

Json ContentDatabase::WriteObject(const SceneObject& o, const RefCodec& codec, std::map<const Object*, int>& ids) {
    Json j = Json::object();
    j["id"] = ids[&o];
    j["name"] = o.Name();
    if (o.Tag() != "Untagged") j["tag"] = o.Tag();
    if (o.Layer() != 0) {
        std::string layer = Layers::LayerToName(o.Layer());
        j["layer"] = layer.empty() ? Json(o.Layer()) : Json(layer);
    }
    if (!o.ActiveSelf()) j["active"] = false;
    JsonFieldWriter tw(j, codec);
    o.GetTransform().Fields(tw);
    Json comps = Json::array();
    for (auto& c : o.Components()) {
        if (dynamic_cast<Transform*>(c.get())) continue;
        Json cj = Json::object();
        cj["type"] = c->TypeName();
        cj["id"] = ids[c.get()];
        if (!c->Enabled()) cj["enabled"] = false;
        JsonFieldWriter w(cj, codec);
        c->Fields(w);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* child : o.GetTransform().Children())
        children.push_back(WriteObject(child->GetSceneObject(), codec, ids));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

namespace {
RefCodec WriteCodec(const std::map<const Object*, int>& ids) {
    RefCodec codec;
    codec.write = [&ids](Object* o) -> Json {
        // A transform is written as its object: the field's type picks the transform again.
        if (auto* t = dynamic_cast<Transform*>(o)) o = &t->GetSceneObject();
        if (auto it = ids.find(o); it != ids.end()) return it->second;
        if (auto* a = dynamic_cast<Asset*>(o); a && !a->Path().empty()) return a->Path();
        if (auto* so = dynamic_cast<SceneObject*>(o); so && !so->TemplatePath().empty())
            return so->TemplatePath();
        return nullptr;  // another scene's object cannot be saved here
    };
    return codec;
}
}  // namespace

Json ContentDatabase::WriteScene(const Scene& scene) {
    std::map<const Object*, int> ids;
    std::set<int> used;
    for (auto& o : scene.AllObjects()) {
        if (o->FileId() > 0) used.insert(o->FileId());
        for (auto& c : o->Components())
            if (c->FileId() > 0) used.insert(c->FileId());
    }
    std::set<int> taken;
    int next = 1;
    for (SceneObject* r : scene.RootObjects()) AssignIds(*r, ids, taken, next);
    RefCodec codec = WriteCodec(ids);
    Json objects = Json::array();
    for (SceneObject* r : scene.RootObjects()) objects.push_back(WriteObject(*r, codec, ids));
    return Json{{"objects", std::move(objects)}};
}

Json ContentDatabase::WriteTree(const SceneObject& root) {
    std::map<const Object*, int> ids;
    std::set<int> taken;
    int next = 1;
    AssignIds(root, ids, taken, next);
    RefCodec codec = WriteCodec(ids);
    return Json{{"objects", Json::array({WriteObject(root, codec, ids)})}};
}

bool ContentDatabase::SaveScene(const Scene& scene, const std::string& sceneName) {
    return SaveSceneText(SceneText(scene), sceneName);
}

std::string ContentDatabase::SceneText(const Scene& scene) { return WriteScene(scene).dump(2) + "\n"; }

bool ContentDatabase::SaveSceneText(const std::string& text, const std::string& sceneName) {
    std::string error;
    auto path = _root.ScenePath(sceneName, error);
    if (!path) {
        Log::Main().Error("Scene '" + sceneName + "' cannot be saved: " + error);
        return false;
    }
    std::error_code ec;
    fs::create_directories(path->parent_path(), ec);
    std::string why = WriteFileAtomically(path->string(), text);
    if (!why.empty()) {
        Log::Main().Error(path->string() + ": cannot be saved (" + why + ")");
        return false;
    }
    return true;
}

}  // namespace fc
