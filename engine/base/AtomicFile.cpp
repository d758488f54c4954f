#include "engine/base/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fc {
namespace {

std::string Reason(const char* step, int err) { return std::string(step) + ": " + std::strerror(err); }

// write may accept only part of the content or be interrupted by a signal, so the loop carries on
// from `done`.
std::string WriteAll(int fd, std::string_view content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Reason("write", errno);
        }
        done += static_cast<size_t>(n);
    }
    return "";
}

std::string SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Reason("open folder", errno);
    int rc = ::fsync(fd);
    // Kept before close, which may change errno.
    int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename has happened all the same.
    if (rc != 0 && err != EINVAL && err != ENOTSUP) return Reason("sync folder", err);
    return "";
}

// The writer's process id when `name` is one of our temporary files ("x.json.<pid>.tmp", or the
// temporary of one of `names`), else 0.
long TemporaryOwner(const std::string& name, const std::vector<std::string>& names) {
    const std::string tail = ".tmp";
    if (name.size() <= tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return 0;
    std::string stem = name.substr(0, name.size() - tail.size());
    size_t dot = stem.rfind('.');
    if (dot == std::string::npos || dot + 1 == stem.size() || stem.size() - dot > 11) return 0;
    long pid = 0;
    for (size_t i = dot + 1; i < stem.size(); ++i) {
        if (stem[i] < '0' || stem[i] > '9') return 0;
        pid = pid * 10 + (stem[i] - '0');
    }
    const std::string json = ".json";
    const std::string file = stem.substr(0, dot);
    if (file.size() >= json.size() && file.compare(file.size() - json.size(), json.size(), json) == 0) return pid;
    for (const std::string& n : names)
        if (file == n) return pid;
    return 0;
}

// One temporary name per process, so two processes never write into each other's file. A name
// that is already as long as the folder allows keeps its start, so a legal name always saves.
std::string TemporaryName(const std::string& folder, const std::string& name) {
    const std::string suffix = "." + std::to_string(::getpid()) + ".tmp";
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = 255;
    if (name.size() + suffix.size() <= static_cast<size_t>(longest)) return name + suffix;
    const std::string json = ".json";  // still ours to clean up after a crash
    // With a limit of 255 and the suffix ".1234.tmp" (9 characters), the first 241 characters of
    // the name are kept.
    return name.substr(0, static_cast<size_t>(longest) - suffix.size() - json.size()) + json + suffix;
}

bool ProcessRunning(long pid) {
    if (pid == static_cast<long>(::getpid())) return true;
    // Signal 0 delivers nothing and only tests that the process exists; EPERM means it does but
    // may not be signalled by us.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::vector<std::string> RemoveStaleTemporaries(const std::string& folder, bool recursive,
                                                const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    std::vector<std::string> removed;
    std::error_code ec;
    const auto options = fs::directory_options::skip_permission_denied;
    auto visit = [&](const fs::directory_entry& e) {
        std::error_code ignored;
        if (!e.is_regular_file(ignored)) return;
        long pid = TemporaryOwner(e.path().filename().string(), names);
        if (pid <= 0 || ProcessRunning(pid)) return;
        if (fs::remove(e.path(), ignored)) removed.push_back(e.path().string());
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec))
            visit(*it);
    } else {
        for (fs::directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) visit(*it);
    }
    return removed;
}

std::string WriteFileAtomically(const std::string& path, std::string_view content) {
    namespace fs = std::filesystem;
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "create folder: " + ec.message();

    // The temporary shares the target's folder because rename cannot move a file between file
    // systems.
    std::string temp = (fs::path(folder) / TemporaryName(folder, fs::path(path).filename().string())).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Reason("create temporary file", errno);
    std::string error = WriteAll(fd, content);
    // The data must be on disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    if (error.empty() && ::fsync(fd) != 0) error = Reason("sync", errno);
    // The descriptor is closed even after a failure, and the first error is the one kept.
    if (::close(fd) != 0 && error.empty()) error = Reason("close", errno);
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = Reason("rename", errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    return SyncFolder(folder);
}

std::string ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? "missing" : Reason("open", errno);
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return Reason("read", err);
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return "";
}

std::string ReadRegularFile(const std::string& path, size_t limit, std::string& out) {
    out.clear();
    // Not blocking on the open: a pipe without a writer would hold the run before it is refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? "there is no such file" : std::strerror(errno);
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        why = "it is a folder, not a file";
    else if (!S_ISREG(st.st_mode))
        why = "it is not a regular file";
    else if (static_cast<unsigned long long>(st.st_size) > limit)
        why = "it is larger than " + std::to_string(limit) + " bytes";
    if (why.empty()) {
        char buf[16384];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            out.append(buf, static_cast<size_t>(n));
            if (out.size() > limit) {  // grown since it was looked at
                why = "it is larger than " + std::to_string(limit) + " bytes";
                break;
            }
        }
    }
    ::close(fd);
    if (!why.empty()) out.clear();
    return why;
}

}  // namespace fc
