/*
 * Writes events to disk as one JSON text per line, on a file descriptor opened by the first Record
 * and closed by the destructor. Record asks Open each time; Open reuses the descriptor, or gives
 * up at once after a failure. Failures go through Fail, which sets the flag that ends recording
 * for the life of the object.
 */
#include "engine/analytics/JsonLinesFileRecorder.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace fc::analytics {

JsonLinesFileRecorder::JsonLinesFileRecorder(std::string path) : _path(std::move(path)) {}

JsonLinesFileRecorder::~JsonLinesFileRecorder() {
    if (_fd >= 0) ::close(_fd);
}

void JsonLinesFileRecorder::Fail(const std::string& why) {
    _failed = true;
    Log::Main().Error(
        Format("Analytics recording {0} could not be written ({1}); further events are not recorded", {_path, why}));
}

bool JsonLinesFileRecorder::Open() {
    if (_fd >= 0) return true;
    if (_failed) return false;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(_path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        Fail(ec.message());
        return false;
    }
    _fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        Fail(std::strerror(errno));
        return false;
    }
    return true;
}

void JsonLinesFileRecorder::Record(const nlohmann::json& line) {
    if (!Open()) return;
    // Text that is not UTF-8 is replaced rather than allowed to stop the game.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One append per line, so a crash leaves at most the last line cut short.
    size_t done = 0;
    // A write may take fewer bytes than asked, so the loop goes on from what is done: 60 of 100
    // written leaves 40.
    while (done < text.size()) {
        ssize_t n = ::write(_fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Reported before the close, which could change errno. The -1 keeps the destructor
            // from closing the descriptor again.
            Fail(std::strerror(errno));
            ::close(_fd);
            _fd = -1;
            return;
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace fc::analytics
