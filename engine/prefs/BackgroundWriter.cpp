/*
 * Runs a single thread that sleeps until a text is pending, writes it with the lock released, and
 * records the outcome. Counters of texts handed over and dealt with tell Flush when to stop
 * waiting.
 */
#include "engine/prefs/BackgroundWriter.h"

#include <utility>

#include "engine/base/AtomicFile.h"

namespace fc {

// _thread is declared last, so the other members exist before Run starts using them.
BackgroundWriter::BackgroundWriter(std::string path) : _path(std::move(path)), _thread([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    _thread.join();
}

void BackgroundWriter::Write(std::string text) {
    {
        std::lock_guard lock(_mutex);
        _pending = std::move(text);
        ++_handed;
    }
    _changed.notify_all();
}

void BackgroundWriter::Flush() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _done == _handed; });
}

std::vector<std::string> BackgroundWriter::TakeErrors() {
    std::lock_guard lock(_mutex);
    return std::exchange(_errors, {});
}

void BackgroundWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _pending || _stop; });
        if (!_pending) return;  // stopping, and everything is written
        std::string text = std::move(*_pending);
        _pending.reset();
        // Taken together with the text: if texts 1 to 3 were handed over, _done becomes 3, and a
        // fourth arriving during the write keeps Flush waiting.
        uint64_t upTo = _handed;
        lock.unlock();
        std::string error = WriteFileAtomically(_path, text);
        lock.lock();
        if (!error.empty()) _errors.push_back(std::move(error));
        _done = upTo;
        _changed.notify_all();
    }
}

}  // namespace fc
