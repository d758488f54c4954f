#include "app/editor/EditorScript.h"

#include "editor/EditStep.h"
#include "engine/base/AtomicFile.h"

namespace fc::editor {

namespace {
const char* const kKinds[] = {"click", "clickWidget",    "clickObject",  "dragObject", "key",
                              "type",  "expectSelected", "expectStatus", "screenshot", "close"};
}

bool ReadEditorScript(const std::string& path, std::vector<ScriptStep>& out, std::string& error) {
    std::string text;
    if (std::string why = ReadRegularFile(path, kMaxScriptBytes, text); !why.empty()) {
        error = path + ": cannot be read (" + why + ")";
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = path + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
        error = path + ": /steps: expected a list of steps";
        return false;
    }
    for (size_t i = 0; i < doc["steps"].size(); ++i) {
        const nlohmann::json& s = doc["steps"][i];
        std::string where = path + ": /steps/" + std::to_string(i);
        if (!s.is_object() || !s.contains("frame") || !s["frame"].is_number_integer()) {
            error = where + ": expected {\"frame\": N, ...}";
            return false;
        }
        bool known = false;
        for (const char* k : kKinds) known = known || s.contains(k);
        if (!known) {
            error = where +
                    ": expected one of click, clickWidget, clickObject, dragObject, key, type, expectSelected, "
                    "expectStatus, "
                    "screenshot, close";
            return false;
        }
        out.push_back({s["frame"].get<int>(), s, where});
    }
    return true;
}

}  // namespace fc::editor
