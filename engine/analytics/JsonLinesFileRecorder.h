#pragma once
// Appends each line to a file the user can read. The file is opened at the first line; if it
// cannot be opened or written, one error names it and later lines are dropped.
#include <string>

#include "engine/analytics/EventRecorder.h"

namespace fc::analytics {

class JsonLinesFileRecorder : public EventRecorder {
public:
    explicit JsonLinesFileRecorder(std::string path);
    ~JsonLinesFileRecorder() override;
    JsonLinesFileRecorder(const JsonLinesFileRecorder&) = delete;
    JsonLinesFileRecorder& operator=(const JsonLinesFileRecorder&) = delete;

    void Record(const nlohmann::json& line) override;
    const std::string& Path() const { return _path; }

private:
    bool Open();
    void Fail(const std::string& why);

    std::string _path;
    int _fd = -1;
    bool _failed = false;
};

}  // namespace fc::analytics
