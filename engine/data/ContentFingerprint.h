#pragma once
// A fingerprint of a content folder: a hash of every file's bytes, by its path inside the folder,
// and one over them all. A recorded run keeps it, so a replay on other content can say which
// file is not the same.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace fc {

struct ContentFingerprint {
    uint64_t total = 0;
    std::map<std::string, uint64_t> files;  // "scenes/Level 1.json" -> hash of its bytes
};

ContentFingerprint FingerprintContent(const std::filesystem::path& root);

// The first file that differs between two fingerprints ("scenes/Level 1.json changed", "... is
// new", "... is missing") and how many differ in all; empty when they are the same.
std::string FirstContentDifference(const ContentFingerprint& recorded, const ContentFingerprint& now, int* count);

}  // namespace fc
