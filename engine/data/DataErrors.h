#pragma once
// Collects data-file problems, each naming the file and the JSON place, and logs them.
#include <string>
#include <vector>

namespace fc {

class DataErrors {
public:
    explicit DataErrors(std::string file) : _file(std::move(file)) {}
    void Add(const std::string& pointer, const std::string& message);
    const std::vector<std::string>& Messages() const { return _messages; }
    bool Empty() const { return _messages.empty(); }
    const std::string& File() const { return _file; }

private:
    std::string _file;
    std::vector<std::string> _messages;
};

}  // namespace fc
