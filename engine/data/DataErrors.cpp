/*
 * Builds one line per problem, with "/" standing for an empty pointer, then stores and logs it.
 */
#include "engine/data/DataErrors.h"

#include "engine/base/Log.h"

namespace fc {

void DataErrors::Add(const std::string& pointer, const std::string& message) {
    std::string line = _file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
    _messages.push_back(line);
    Log::Main().Error(line);
}

}  // namespace fc
