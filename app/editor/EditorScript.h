#pragma once
// A scripted editor session for the window test: at given frames it clicks (a point, a widget
// the panels drew, or where an object shows in the viewport), presses keys, types, checks the
// selection, takes screenshots and closes the window. Clicks and keys go in as the window's own
// input would, through the panels and the viewport.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fc::editor {

struct ScriptStep {
    int frame = 0;
    nlohmann::json step;
    std::string where;  // "FILE: /steps/3"
};

// Reads {"steps": [{"frame": 10, "clickWidget": "Gate.value"}, ...]}; false with the file and place.
bool ReadEditorScript(const std::string& path, std::vector<ScriptStep>& out, std::string& error);

}  // namespace fc::editor
