#pragma once
// A reference as a designer names it: an object path in the edited scene ("Track/Ground"), a
// content path ("templates/Apple.json", "settings/Gate.json") or null. One reading for the
// command line's `set` and the properties panel's pickers.
#include <string>
#include <vector>

#include "engine/data/JsonFields.h"

namespace fc {
class Scene;
class ContentDatabase;
class Object;
}  // namespace fc

namespace fc::editor {

// The object named by `j`; null with `why` set when it names nothing (null itself is no error).
Object* ResolveReference(const Json& j, Scene& scene, ContentDatabase& content, std::string& why);
RefCodec ReferenceCodec(Scene& scene, ContentDatabase& content);
// The template (under templates/) or settings asset at a content path; null when it does not load.
Object* LoadContentReference(ContentDatabase& content, const std::string& path);

// Content files a reference may name: every .json under templates/, settings/ and resources/,
// as content paths, sorted.
std::vector<std::string> ContentReferencePaths(const ContentDatabase& content);

}  // namespace fc::editor
