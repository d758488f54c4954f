#pragma once
// One named field of a component or a scene object, as JSON: what the headless probes read, and
// what the edit mode and a properties panel show. Saved fields first, then run-time ones.
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JsonFields.h"

namespace fc {

class Component;
class SceneObject;

// The field's value; nullopt when the component has no field of that name.
std::optional<Json> PickField(Component& c, const std::string& field);
// An object's own fields (name, tag, layer, active and the transform's position, rotation,
// scale) and what the transform works out: "position" and "eulerAngles" in the world,
// "localPosition", "localEulerAngles", "localScale", "lossyScale", "activeInHierarchy",
// "activeSelf". "active" reads as active in the hierarchy, as the game sees it.
std::optional<Json> PickObjectField(SceneObject& o, const std::string& field);
// The names a probe of an object can use, for error messages.
std::vector<std::string> ObjectFieldNames();
// The names of a component's saved and run-time fields, for error messages.
std::vector<std::string> FieldNames(Component& c);

}  // namespace fc
