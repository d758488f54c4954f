#include "engine/data/ObjectReader.h"

#include <set>

#include "engine/data/DataErrors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

namespace {
// Read by the loader itself; everything else on an object is its own fields'.
const std::set<std::string> kObjectKeys{"id", "components", "children"};
const std::set<std::string> kComponentKeys{"type", "id", "enabled"};
}  // namespace

RefCodec ObjectReader::Codec(const std::map<int, Object*>* ids, PathLoader load) {
    RefCodec codec;
    codec.read = [ids, load = std::move(load)](const Json& j, std::string& error) -> Object* {
        if (j.is_number_integer()) {
            auto it = ids ? ids->find(j.get<int>()) : std::map<int, Object*>::const_iterator{};
            if (!ids || it == ids->end()) {
                error = "no object or component with id " + std::to_string(j.get<int>()) + " in this file";
                return nullptr;
            }
            return it->second;
        }
        if (j.is_string()) {
            std::string path = j.get<std::string>();
            Object* o = load(path);
            if (!o) error = "'" + path + "' cannot be loaded";
            return o;
        }
        error = "expected null, an id or a content path";
        return nullptr;
    };
    return codec;
}

ObjectReader::ObjectReader(const Json& doc, Scene& scene, Transform* parent, DataErrors& errors, PathLoader load)
    : _scene(scene), _errors(errors), _codec(Codec(&_ids, std::move(load))) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        errors.Add("/objects", "expected a list of objects");
        return;
    }
    const Json& objects = doc["objects"];
    for (size_t i = objects.size(); i-- > 0;)
        _toRead.push_back({&objects[i], "/objects/" + std::to_string(i), parent, true});
}

bool ObjectReader::Step() {
    if (!_toRead.empty()) {
        ToRead item = std::move(_toRead.back());
        _toRead.pop_back();
        ReadObject(item);
        return true;
    }
    if (_nextObject < _objects.size()) {
        Later& p = _objects[_nextObject++];
        JsonFieldReader r(*p.json, std::move(p.pointer), _errors, _codec, &kObjectKeys);
        static_cast<SceneObject*>(p.target)->Fields(r);
        r.FinishObject();
        return true;
    }
    if (_nextComponent < _components.size()) {
        Later& p = _components[_nextComponent++];
        JsonFieldReader r(*p.json, std::move(p.pointer), _errors, _codec, &kComponentKeys);
        static_cast<Component*>(p.target)->Fields(r);
        r.FinishObject();
        return true;
    }
    return false;
}

void ObjectReader::ReadObject(const ToRead& item) {
    const Json& j = *item.json;
    const std::string& ptr = item.pointer;
    if (!j.is_object()) {
        _errors.Add(ptr, "expected an object");
        return;
    }
    SceneObject* o = _scene.CreateObject("Object");  // its own fields are read once the file's ids are known
    if (item.parent) o->GetTransform().SetParent(item.parent, false);
    if (item.root) _roots.push_back(o);
    if (auto it = j.find("id"); it != j.end()) {
        if (!it->is_number_integer() || it->get<int>() <= 0) {
            _errors.Add(ptr + "/id", "expected a positive whole number");
        } else if (_ids.count(it->get<int>())) {
            _errors.Add(ptr + "/id", "id " + std::to_string(it->get<int>()) + " is used twice");
        } else {
            _ids[it->get<int>()] = o;
            o->SetFileId(it->get<int>());
        }
    }
    _objects.push_back({o, &j, ptr});
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array())
            _errors.Add(ptr + "/components", "expected a list of components");
        else
            ReadComponents(*it, ptr, *o);
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            _errors.Add(ptr + "/children", "expected a list of objects");
        } else {
            // On the stack in reverse, so the first child is read next, then its own children.
            for (size_t i = it->size(); i-- > 0;)
                _toRead.push_back({&(*it)[i], ptr + "/children/" + std::to_string(i), &o->GetTransform(), false});
        }
    }
}

void ObjectReader::ReadComponents(const Json& list, const std::string& ptr, SceneObject& o) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        std::string cptr = ptr + "/components/" + std::to_string(i);
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            _errors.Add(cptr, "expected an object with a \"type\"");
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        std::unique_ptr<Component> c = TypeRegistry::CreateComponent(type);
        if (!c) {
            _errors.Add(cptr + "/type", "unknown component type '" + type + "'");
            continue;
        }
        Component* raw = o.AddComponentRaw(std::move(c));
        if (auto id = cj.find("id"); id != cj.end()) {
            if (!id->is_number_integer() || id->get<int>() <= 0 || _ids.count(id->get<int>())) {
                _errors.Add(cptr + "/id", "expected an id not used elsewhere in the file");
            } else {
                _ids[id->get<int>()] = raw;
                raw->SetFileId(id->get<int>());
            }
        }
        if (auto en = cj.find("enabled"); en != cj.end()) {
            if (en->is_boolean())
                raw->SetEnabledRaw(en->get<bool>());
            else
                _errors.Add(cptr + "/enabled", "expected true or false");
        }
        _components.push_back({raw, &cj, std::move(cptr)});
    }
}

}  // namespace fc
