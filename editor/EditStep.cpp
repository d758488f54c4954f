/*
 * Turns the text of a command file into a list of edit steps, and maps step words to kinds and
 * back through one table. ReadEditScript looks at the first character that is not blank to choose
 * between JSON and plain lines. Both ways pass each word and argument through CheckStep, so the
 * two forms accept the same steps. Each step also carries the place it came from, for later error
 * messages. Reading stops at the first mistake, with the reason and its place in error.
 */
#include "editor/EditStep.h"

#include <nlohmann/json.hpp>

namespace fc::editor {

namespace {
struct Named {
    const char* name;
    EditStep::Kind kind;
    bool argument;
};
// The one list behind StepKind, StepName and TakesArgument. A new kind needs a row here: without
// it its word is unknown, its name reads "?" and it counts as taking no argument.
const Named kSteps[] = {
    {"create", EditStep::Create, true}, {"add", EditStep::Add, true},         {"remove", EditStep::Remove, true},
    {"set", EditStep::Set, true},       {"parent", EditStep::Parent, true},   {"rename", EditStep::Rename, true},
    {"delete", EditStep::Delete, true}, {"command", EditStep::Command, true}, {"validate", EditStep::Validate, false},
    {"print", EditStep::Print, false},  {"save", EditStep::Save, false},      {"save-as", EditStep::SaveAs, true},
    {"script", EditStep::Script, true},
};

std::string Trim(std::string_view s) {
    // The carriage return is in the set so that files with Windows line ends read the same. For "
    // ab " the first kept place is 2 and the last 3, so 3 - 2 + 1 = 2 characters are copied.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// Checks a step word and its argument; empty when it is a step a file may hold.
std::string CheckStep(const std::string& word, const std::string& argument, EditStep::Kind& kind) {
    auto k = StepKind(word);
    if (!k) return "unknown step '" + word + "'";
    if (*k == EditStep::Script) return "a command file cannot run another command file";
    if (TakesArgument(*k) && argument.empty()) return "'" + word + "' needs an argument";
    if (!TakesArgument(*k) && !argument.empty()) return "'" + word + "' takes no argument";
    // Set only on success; the callers pass an uninitialised kind and may read it only after an
    // empty reply.
    kind = *k;
    return "";
}

bool ReadJsonScript(const nlohmann::json& doc, const std::string& file, std::vector<EditStep>& out,
                    std::string& error) {
    // Accepts a bare list or an object with the list under "steps". base keeps the difference for
    // error places: the first step is "/0" in one and "/steps/0" in the other.
    const nlohmann::json* steps = &doc;
    std::string base;
    if (doc.is_object()) {
        if (!doc.contains("steps")) {
            error = file + ": /steps: expected a list of steps";
            return false;
        }
        steps = &doc["steps"];
        base = "/steps";
    }
    if (!steps->is_array()) {
        error = file + ": " + (base.empty() ? "/" : base) + ": expected a list of steps";
        return false;
    }
    for (size_t i = 0; i < steps->size(); ++i) {
        const nlohmann::json& s = (*steps)[i];
        std::string place = base + "/" + std::to_string(i);
        // Exactly one key is required, which also makes the begin() calls below valid.
        if (!s.is_object() || s.size() != 1) {
            error = file + ": " + place + ": expected one step, such as {\"command\": \"Track:MoveUp\"}";
            return false;
        }
        const std::string& word = s.begin().key();
        const nlohmann::json& value = s.begin().value();
        std::string argument;
        // Null, true and false all leave the argument empty, so {"validate": null} is accepted,
        // while {"create": null} is refused by CheckStep for its missing argument.
        if (value.is_string())
            argument = value.get<std::string>();
        else if (!value.is_null() && !value.is_boolean()) {
            error = file + ": " + place + "/" + word + ": expected a text or null";
            return false;
        }
        EditStep::Kind kind;
        if (std::string why = CheckStep(word, argument, kind); !why.empty()) {
            error = file + ": " + place + ": " + why;
            return false;
        }
        out.push_back({kind, argument, file + ": " + place});
    }
    return true;
}
}  // namespace

std::optional<EditStep::Kind> StepKind(std::string_view name) {
    for (const Named& n : kSteps)
        if (name == n.name) return n.kind;
    return std::nullopt;
}

const char* StepName(EditStep::Kind kind) {
    for (const Named& n : kSteps)
        if (n.kind == kind) return n.name;
    return "?";
}

bool TakesArgument(EditStep::Kind kind) {
    for (const Named& n : kSteps)
        if (n.kind == kind) return n.argument;
    return false;
}

bool ReadEditScript(const std::string& text, const std::string& file, std::vector<EditStep>& out, std::string& error) {
    size_t first = text.find_first_not_of(" \t\r\n");
    // No step word starts with a brace or bracket, so the first character settles the form. An
    // empty or blank text takes the line form and gives no steps, without an error.
    if (first != std::string::npos && (text[first] == '{' || text[first] == '[')) {
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            error = file + ": not valid JSON (" + e.what() + ")";
            return false;
        }
        return ReadJsonScript(doc, file, out, error);
    }
    size_t lineNo = 0, pos = 0;
    // The text after the last line break is a line too, even when empty. For "a\nb" pos goes 0, 2,
    // 4 and the loop ends, as 4 is past the size of 3.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = Trim(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        // Skipped lines are counted already, so the numbers in messages match the file. A '#'
        // later in a line is part of the argument, not a comment.
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find_first_of(" \t");
        // With no blank in the line, space is npos and substr returns the whole line as the word.
        std::string word = line.substr(0, space);
        std::string argument = space == std::string::npos ? "" : Trim(line.substr(space));
        EditStep::Kind kind;
        if (std::string why = CheckStep(word, argument, kind); !why.empty()) {
            error = file + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        }
        out.push_back({kind, argument, file + ":" + std::to_string(lineNo)});
    }
    return true;
}

}  // namespace fc::editor
