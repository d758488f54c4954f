#pragma once
// Replaces a file's whole content so that a crash at any moment leaves either the old content
// or the new one: write a temporary file beside it, flush it to disk, rename it over the old
// file, then flush the folder so the rename itself survives a power cut.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

// Returns "" on success, else a short reason (the old file is left as it was).
std::string WriteFileAtomically(const std::string& path, std::string_view content);

// Removes the temporary files (`name.json.<pid>.tmp`, and `<n>.<pid>.tmp` for each of `names`)
// that saves of processes no longer running left in `folder` (and its sub-folders when
// `recursive`) when they were killed mid-way. A temporary file is never data. Returns the paths
// removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder, bool recursive = false,
                                                const std::vector<std::string>& names = {});

// Whole file into `out`. Returns "" on success, "missing" when there is no such file, else a reason.
std::string ReadWholeFile(const std::string& path, std::string& out);

// A file a person wrote (a script, a command file): a regular file of at most `limit` bytes,
// never a folder, a device or a pipe. Returns "" on success, else a short reason.
std::string ReadRegularFile(const std::string& path, size_t limit, std::string& out);

}  // namespace fc
