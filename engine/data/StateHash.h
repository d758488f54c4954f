#pragma once
// A fingerprint of the game's state: one hash per live scene object (its name, place, activity,
// transform and every saved and run-time field of its components), in a fixed order, and one
// over them all. Two runs that hash alike at a moment are in the same state as far as anything
// the game keeps can tell.
#include <cstdint>
#include <string>
#include <vector>

namespace fc {

class World;

struct ObjectStateHash {
    std::string path;  // "Scene:Root/Child", "#2" after a name shared with an earlier sibling
    uint64_t hash = 0;
};

struct StateHash {
    uint64_t total = 0;
    std::vector<ObjectStateHash> objects;  // scenes in load order, each object before its children
};

StateHash HashWorldState(World& world);

// 64-bit FNV-1a over bytes, continued from `seed`.
uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 14695981039346656037ull);
std::string HashHex(uint64_t hash, int digits = 16);

}  // namespace fc
