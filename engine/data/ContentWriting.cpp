/*
 * Turns live scene objects into a JSON document and that into a scene file. WriteScene and
 * WriteTree work in two passes: AssignIds numbers objects and components first, then WriteObject
 * walks the tree again and writes references through a codec that looks them up in those numbers.
 * Fields equal to a fresh instance's are left out, with the fresh values cached per component type
 * for one document. SceneText makes the text, and SaveSceneText puts it on disk.
 */
#include "engine/data/ContentDatabase.h"

#include <filesystem>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/data/JsonText.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TypeRegistry.h"

// Writing scenes back: ids kept where they exist, references as ids or content paths.
namespace fc {

namespace fs = std::filesystem;

void ContentDatabase::AssignIds(const SceneObject& o, std::map<const Object*, int>& ids, std::set<int>& used,
                                int& next) {
    // Keeps a positive id that is still free, otherwise gives the lowest free number from `next`
    // on: with 1 and 2 used and `next` at 1, the object gets 3. Of two objects with the same id,
    // the first one walked keeps it.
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
    // Transforms get no id of their own; a reference to one is written with its object's id.
    for (auto& c : o.Components())
        if (!dynamic_cast<Transform*>(c.get())) take(c.get(), c->FileId());
    for (Transform* child : o.GetTransform().Children()) AssignIds(child->GetSceneObject(), ids, used, next);
}

namespace {

// Keys equal to those of a fresh instance are left out: loading starts from the same values.
void DropDefaults(OrderedJson& j, const OrderedJson& fresh, std::initializer_list<const char*> keep) {
    // Walks the keys of `fresh`, so keys found only in `j` stay. Erasing from `j` does not disturb
    // the iterator, which belongs to the other object.
    for (auto it = fresh.begin(); it != fresh.end(); ++it) {
        bool kept = false;
        for (const char* k : keep) kept = kept || it.key() == k;
        if (kept) continue;
        auto mine = j.find(it.key());
        if (mine != j.end() && *mine == it.value()) j.erase(mine);
    }
}

}  // namespace

const OrderedJson& ContentDatabase::FreshFields(const Component& c, const RefCodec& codec,
                                                std::map<std::string, OrderedJson>& cache) {
    auto it = cache.find(c.TypeName());
    if (it != cache.end()) return it->second;
    // Stays empty for a type the registry cannot create, so no key of such a component is dropped
    // by the comparison.
    OrderedJson fields = OrderedJson::object();
    if (std::unique_ptr<Component> fresh = TypeRegistry::CreateComponent(c.TypeName())) {
        OrderedJsonFieldWriter w(fields, codec);
        w.LeaveOutDefaults(true);
        fresh->Fields(w);
    }
    // References into a std::map survive later insertions, so the result stays valid as long as
    // the cache lives.
    return cache.emplace(c.TypeName(), std::move(fields)).first->second;
}

OrderedJson ContentDatabase::WriteObject(const SceneObject& o, const RefCodec& codec, std::map<const Object*, int>& ids,
                                         std::map<std::string, OrderedJson>& defaults) {
    OrderedJson j = OrderedJson::object();
    // AssignIds must have run over this tree first: for an unknown object `ids[&o]` would insert
    // and write 0.
    j["id"] = ids[&o];
    OrderedJsonFieldWriter ow(j, codec);
    const_cast<SceneObject&>(o).Fields(ow);  // a writer only reads
    {
        static const OrderedJson fresh = [] {
            OrderedJson f = OrderedJson::object();
            SceneObject blank(nullptr, "");
            RefCodec none;
            OrderedJsonFieldWriter w(f, none);
            blank.Fields(w);
            return f;
        }();
        // The name is written even when it equals the blank object's.
        DropDefaults(j, fresh, {"name"});
    }
    OrderedJson comps = OrderedJson::array();
    for (auto& c : o.Components()) {
        if (dynamic_cast<Transform*>(c.get())) continue;
        OrderedJson cj = OrderedJson::object();
        cj["type"] = c->TypeName();
        cj["id"] = ids[c.get()];
        if (!c->Enabled()) cj["enabled"] = false;
        OrderedJsonFieldWriter w(cj, codec);
        w.LeaveOutDefaults(true);
        c->Fields(w);
        DropDefaults(cj, FreshFields(*c, codec, defaults), {});
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    OrderedJson children = OrderedJson::array();
    for (Transform* child : o.GetTransform().Children())
        children.push_back(WriteObject(child->GetSceneObject(), codec, ids, defaults));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

namespace {
// The codec holds `ids` by reference, so the map must outlive it. The order of the lookups
// matters: an object numbered in this document is written by its id even if it also has a template
// path. A null pointer fails every lookup and is written as null.
RefCodec WriteCodec(const std::map<const Object*, int>& ids) {
    RefCodec codec;
    codec.write = [&ids](Object* o) -> Json {
        // A transform is written as its object: the field's type picks the transform again.
        if (auto* t = dynamic_cast<Transform*>(o)) o = &t->GetSceneObject();
        if (auto it = ids.find(o); it != ids.end()) return it->second;
        if (auto* a = dynamic_cast<Asset*>(o); a && !a->Path().empty()) return a->Path();
        if (auto* so = dynamic_cast<SceneObject*>(o); so && !so->TemplatePath().empty()) return so->TemplatePath();
        // A component of a template's root (a fruit template by its character) is written as
        // the template: reading picks the component of the field's type again.
        if (auto* c = dynamic_cast<Component*>(o); c && !c->GetSceneObject().TemplatePath().empty())
            return c->GetSceneObject().TemplatePath();
        return nullptr;  // another scene's object cannot be saved here
    };
    return codec;
}
}  // namespace

OrderedJson ContentDatabase::WriteScene(const Scene& scene) {
    std::map<const Object*, int> ids;
    std::set<int> used;
    for (auto& o : scene.AllObjects()) {
        if (o->FileId() > 0) used.insert(o->FileId());
        for (auto& c : o->Components())
            if (c->FileId() > 0) used.insert(c->FileId());
    }
    std::set<int> taken;
    int next = 1;
    // All roots are numbered before any is written, since an object may refer to one under a later
    // root. Sharing `taken` and `next` keeps the ids unique across roots.
    for (SceneObject* r : scene.RootObjects()) AssignIds(*r, ids, taken, next);
    RefCodec codec = WriteCodec(ids);
    std::map<std::string, OrderedJson> defaults;
    OrderedJson objects = OrderedJson::array();
    for (SceneObject* r : scene.RootObjects()) objects.push_back(WriteObject(*r, codec, ids, defaults));
    OrderedJson doc = OrderedJson::object();
    doc["objects"] = std::move(objects);
    return doc;
}

OrderedJson ContentDatabase::WriteTree(const SceneObject& root) {
    std::map<const Object*, int> ids;
    std::set<int> taken;
    int next = 1;
    // Only this tree is numbered, so a reference to a scene object outside it becomes a template
    // path or null.
    AssignIds(root, ids, taken, next);
    RefCodec codec = WriteCodec(ids);
    std::map<std::string, OrderedJson> defaults;
    OrderedJson doc = OrderedJson::object();
    doc["objects"] = OrderedJson::array({WriteObject(root, codec, ids, defaults)});
    return doc;
}

bool ContentDatabase::SaveScene(const Scene& scene, const std::string& sceneName) {
    return SaveSceneText(SceneText(scene), sceneName);
}

std::string ContentDatabase::SceneText(const Scene& scene) { return ReadableJson(WriteScene(scene)) + "\n"; }

bool ContentDatabase::SaveSceneText(const std::string& text, const std::string& sceneName) {
    std::string error;
    auto path = _root.ScenePath(sceneName, error);
    if (!path) {
        Log::Main().Error("Scene '" + sceneName + "' cannot be saved: " + error);
        return false;
    }
    std::error_code ec;
    fs::create_directories(path->parent_path(), ec);
    // The parsed document kept for this scene no longer matches once the file is replaced.
    _sceneDocuments.erase(sceneName);
    // An empty string means the write worked; otherwise it holds the reason.
    std::string why = WriteFileAtomically(path->string(), text);
    if (!why.empty()) {
        Log::Main().Error(path->string() + ": cannot be saved (" + why + ")");
        return false;
    }
    return true;
}

}  // namespace fc
