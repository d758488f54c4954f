/*
 * Turns objects into the paths that messages and listings show, and splits a typed target into its
 * object and the rest.
 */
#include "editor/ObjectPaths.h"

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace fc::editor {

// A colon that is missing, first or last gives false and leaves both outputs untouched, so neither
// part is ever empty on success.
bool SplitTarget(const std::string& text, std::string& object, std::string& rest) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    object = text.substr(0, colon);
    rest = text.substr(colon + 1);
    return true;
}

std::string PathOf(const SceneObject& o) {
    std::string path = o.Name();
    for (Transform* t = o.GetTransform().Parent(); t; t = t->Parent()) path = t->GetSceneObject().Name() + "/" + path;
    return path;
}

std::string DescribeReference(Object* o) {
    if (!o) return "null";
    if (auto* a = dynamic_cast<Asset*>(o))
        return a->Path().empty() ? std::string("(an asset made in code)") : a->Path();
    // A Transform is shown as its object, so this has to come before the Component test, which
    // would add ":" and the type name.
    if (auto* t = dynamic_cast<Transform*>(o)) o = &t->GetSceneObject();
    if (auto* so = dynamic_cast<SceneObject*>(o)) return so->TemplatePath().empty() ? PathOf(*so) : so->TemplatePath();
    if (auto* c = dynamic_cast<Component*>(o)) return DescribeReference(&c->GetSceneObject()) + ":" + c->TypeName();
    return "?";
}

}  // namespace fc::editor
