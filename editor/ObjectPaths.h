#pragma once
// Objects of the edited scene by path ("Track/Ground"), and the way back from an object to its
// path, for messages and listings.
#include <string>

namespace fc {
class Scene;
class SceneObject;
class Object;
}  // namespace fc

namespace fc::editor {

// "Track/Ground:SplineMesh.rate" -> "Track/Ground" and "SplineMesh.rate" (at the last colon).
bool SplitTarget(const std::string& text, std::string& object, std::string& rest);
// The path of an object from its scene's root.
std::string PathOf(const SceneObject& o);
// An object, a component ("Track:SplineComponent") or an asset's or template's content path,
// as a listing shows a reference.
std::string DescribeReference(Object* o);

}  // namespace fc::editor
