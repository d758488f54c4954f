#pragma once
// JSON laid out as a person writes it: two-space indents, and any object or list that fits in
// the line width on one line ({"id": 2, "name": "Start", "position": [0, 0, 0]}).
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace fc {

std::string ReadableJson(const nlohmann::ordered_json& j, size_t width = 100);

}  // namespace fc
