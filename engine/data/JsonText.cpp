/*
 * Lays JSON out with two-space indents, keeping a value on one line when it fits the width. Write
 * renders a value compactly and measures it, breaks an object or list over several lines only if
 * that is too long, and then decides again for each member.
 */
#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

namespace fc {

namespace {

using J = nlohmann::ordered_json;

std::string Compact(const J& j) {
    if (j.is_object()) {
        if (j.empty()) return "{}";
        std::string out = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            out += (first ? "" : ", ") + J(it.key()).dump() + ": " + Compact(it.value());
            first = false;
        }
        return out + "}";
    }
    if (j.is_array()) {
        if (j.empty()) return "[]";
        std::string out = "[";
        for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + Compact(j[i]);
        return out + "]";
    }
    return j.dump();
}

// `used` counts what the indent and the key already take on the current line. With a width of 100
// and 12 used, a compact form of up to 87 bytes stays on the line. A plain string or number cannot
// be broken, so it is written whole however long it is.
void Write(const J& j, size_t indent, size_t used, size_t width, std::string& out) {
    std::string compact = Compact(j);
    if (!j.is_structured() || j.empty() || used + compact.size() + 1 <= width) {  // + 1: a comma after it
        out += compact;
        return;
    }
    const std::string inner(indent + 2, ' ');
    if (j.is_object()) {
        out += "{\n";
        size_t n = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++n) {
            std::string key = J(it.key()).dump() + ": ";
            out += inner + key;
            Write(it.value(), indent + 2, inner.size() + key.size(), width, out);
            out += n + 1 < j.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "}";
    } else {
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += inner;
            Write(j[i], indent + 2, inner.size(), width, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "]";
    }
}

}  // namespace

std::string ReadableJson(const J& j, size_t width) {
    std::string out;
    Write(j, 0, 0, width, out);
    return out;
}

}  // namespace fc
