#pragma once
// The edited scene as an indented listing: every object, and under it each component with its
// saved fields (references shown as object paths or content paths).
#include <ostream>

namespace fc {
class Scene;
}

namespace fc::editor {

void PrintHierarchy(const Scene& scene, std::ostream& out);

}  // namespace fc::editor
