#include "game/core/CourseElement.h"

#include <algorithm>
#include <cstring>

namespace Level::Course {

namespace {
std::vector<ElementDeclaration>& Declared() {
    static std::vector<ElementDeclaration> all;
    return all;
}
}  // namespace

bool CourseElements::Declare(ElementDeclaration d) {
    auto& all = Declared();
    auto at = std::find_if(all.begin(), all.end(), [&](const ElementDeclaration& e) {
        return e.kind != d.kind ? e.kind > d.kind : std::strcmp(e.type, d.type) > 0;
    });
    all.insert(at, d);
    return true;
}

const std::vector<ElementDeclaration>& CourseElements::All() { return Declared(); }

}  // namespace Level::Course
