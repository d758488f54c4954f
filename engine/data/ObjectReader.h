#pragma once
// Reads the objects of a scene or template document into a scene a piece at a time, with no
// steps run: first each object with its components, in the file's order (parents before their
// children), then the objects' own fields, then the components' fields, once every id in the
// file is known. Read whole at once or a piece a frame, it makes the same objects.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/data/JsonFields.h"

namespace fc {

class Scene;
class SceneObject;
class Transform;
class Component;

class ObjectReader {
public:
    // What a reference written as a content path names (a template or an asset); null if it
    // cannot be loaded.
    using PathLoader = std::function<Object*(const std::string& path)>;

    // `doc`, `scene`, `parent` and `errors` must outlast the reader.
    ObjectReader(const Json& doc, Scene& scene, Transform* parent, DataErrors& errors, PathLoader load);
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;

    // Reads the next piece (an object with its components, or one object's or component's
    // fields). False once everything is read.
    bool Step();
    void Finish() {
        while (Step()) {
        }
    }
    // The top-level objects made, in the file's order.
    const std::vector<SceneObject*>& Roots() const { return _roots; }

    // References by id (within `ids`, null for none) or by content path.
    static RefCodec Codec(const std::map<int, Object*>* ids, PathLoader load);

private:
    struct ToRead {
        const Json* json;
        std::string pointer;
        Transform* parent;
        bool root;
    };
    struct Later {
        Object* target;  // a scene object or a component
        const Json* json;
        std::string pointer;
    };
    void ReadObject(const ToRead& item);
    void ReadComponents(const Json& list, const std::string& ptr, SceneObject& o);

    Scene& _scene;
    DataErrors& _errors;
    RefCodec _codec;
    std::map<int, Object*> _ids;
    std::vector<ToRead> _toRead;  // a stack: the next object on top
    std::vector<Later> _objects, _components;
    size_t _nextObject = 0, _nextComponent = 0;
    std::vector<SceneObject*> _roots;
};

}  // namespace fc
