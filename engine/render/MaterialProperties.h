#pragma once
// Named material properties as saved in material files: {"name": "_Tint", "value": [1, 0, 0, 1]}.
// Names become small integer ids once, so lookups during play compare ints.
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/FieldVisitor.h"

namespace fc {

// Ids for property names: the same name gives the same id for the whole run; never 0.
int MaterialPropertyId(std::string_view name);
const std::string& MaterialPropertyName(int id);

struct ColorProperty {
    int id = 0;
    Color value = Color::White();
    void Fields(FieldVisitor& v);
};

struct FloatProperty {
    int id = 0;
    float value = 0;
    void Fields(FieldVisitor& v);
};

// A texture slot: picture path (under the content root), offset and tiling of its coordinates.
struct TextureProperty {
    int id = 0;
    std::string path;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    void Fields(FieldVisitor& v);
};

}  // namespace fc
