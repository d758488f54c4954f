#pragma once
// One step of an editing session, from the command line or a command file, and the reading of
// command files: one step a line ("set Track:SplineTrackCreator.turnPoints=12", "# notes"), or
// JSON ({"steps": [{"create": "Track"}, {"command": "Track:MoveUp"}, {"save": null}]}).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fc::editor {

struct EditStep {
    enum Kind { Create, Add, Remove, Set, Parent, Rename, Delete, Command, Validate, Print, Save, SaveAs, Script };
    Kind kind;
    std::string argument;
    std::string where;  // "command line", or "FILE:LINE" / "FILE: /steps/3"
};

// "create", "add", ... "save-as", "script"; nullopt for another word.
std::optional<EditStep::Kind> StepKind(std::string_view name);
const char* StepName(EditStep::Kind kind);
bool TakesArgument(EditStep::Kind kind);

// A command file is a person's writing: a level's whole build is a few hundred kilobytes.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;

// Reads a command file's text; false with `error` naming the file and the line or JSON place.
// A command file cannot run another one.
bool ReadEditScript(const std::string& text, const std::string& file, std::vector<EditStep>& out, std::string& error);

}  // namespace fc::editor
