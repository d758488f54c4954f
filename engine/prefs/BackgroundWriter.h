#pragma once
// Writes the latest text handed to it into one file, atomically, on a thread of its own, so a
// save never stalls the frame on the disk. A newer text replaces one not yet written: the file
// always holds the old or a newer whole text, never a mix and never nothing.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fc {

class BackgroundWriter {
public:
    explicit BackgroundWriter(std::string path);
    ~BackgroundWriter();  // writes what is still pending, then stops
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Write(std::string text);
    // Waits until every text handed over so far is written or has failed.
    void Flush();
    // Why writes failed since the last call; the owner logs them on its own thread.
    std::vector<std::string> TakeErrors();

private:
    void Run();

    std::string _path;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<std::string> _pending;
    std::vector<std::string> _errors;
    uint64_t _handed = 0, _done = 0;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace fc
