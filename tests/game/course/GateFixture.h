/*
 * Supplies gate tests with their data as JSON: one function writes the settings, materials and
 * pop-up template into temporary content, the other returns a scene object whose gate reads those
 * settings. The two meet through the path settings/Gate.json, so the tests write the content first
 * and load the scene after it. The textures are named by path but no image is written for them.
 */
#pragma once
// Gate content for tests: a settings asset with one material per operation, icons per kind and a
// pop-up template; a gate object with its text and icon children.
#include <string>

#include "game/course/CourseFixture.h"

namespace coursetest {

inline void WriteGateContent(fc::test::TempContent& content, int minValue = 2, int maxValue = 4) {
    for (const char* op : {"Add", "Multiply", "Subtract", "Divide"})
        content.Write(std::string("materials/Gate") + op + ".json", R"({"type": "Material", "shader": "Lit"})");
    Json settings = {{"type", "GateSettings"},
                     {"apple", "textures/apple.png"},
                     {"orange", "textures/orange.png"},
                     {"pineapple", "textures/pineapple.png"},
                     {"strawberry", "textures/strawberry.png"},
                     {"watermelon", "textures/watermelon.png"},
                     {"all", "textures/all.png"},
                     {"minValue", minValue},
                     {"maxValue", maxValue},
                     {"popUpTextTemplate", "templates/Popup.json"},
                     {"add", "materials/GateAdd.json"},
                     {"multiply", "materials/GateMultiply.json"},
                     {"subtract", "materials/GateSubtract.json"},
                     {"divide", "materials/GateDivide.json"}};
    content.Write("settings/Gate.json", settings.dump());
    // The sprite renderer is referred to by its component id 3, while 1 and 2 are ids of objects.
    Json popup = {
        {"objects",
         {{{"id", 1},
           {"name", "Popup"},
           {"components", {{{"type", "Text3D"}}, {{"type", "GatePopupText"}, {"spriteRenderer", 3}}}},
           {"children", {{{"id", 2}, {"name", "Icon"}, {"components", {{{"type", "SpriteRenderer"}, {"id", 3}}}}}}}}}}};
    content.Write("templates/Popup.json", popup.dump());
}

// A gate whose ids start at `id`; `fields` go on the gate component.
inline Json GateObject(const std::string& name, fc::Vec3 position, int id, Json fields) {
    Json gate = {{"type", "Gate"}, {"settings", "settings/Gate.json"}, {"icon", id + 2}, {"text", id + 1}};
    // Copied after the defaults, so a caller can also replace "settings" or another default key.
    for (auto& [k, v] : fields.items()) gate[k] = v;
    // The gate stays third in the component list and the text first among the children; a test
    // edits both by index.
    Json o = Obj(name, position,
                 {{{"type", "MeshRenderer"}, {"mesh", "cube"}}, {{"type", "BoxCollider"}, {"size", {2, 2, 0.5}}}, gate},
                 {{{"id", id + 1}, {"name", "Text"}, {"components", {{{"type", "Text3D"}}}}},
                  {{"id", id + 2}, {"name", "Icon"}, {"components", {{{"type", "SpriteRenderer"}}}}}});
    o["id"] = id;
    return o;
}

}  // namespace coursetest
