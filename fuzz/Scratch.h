#pragma once
// Files for the targets, in a scratch folder of this process.
#include <filesystem>
#include <string>

namespace fc::fuzz {

std::filesystem::path ScratchFolder(const std::string& name);
void WriteBytes(const std::filesystem::path& path, const void* data, size_t size);
std::string ReadBytes(const std::filesystem::path& path);
// A copy of the game's own content under `name`, made once per process, with the physics layers,
// saved preferences and analytics (off) set up to play it.
const std::filesystem::path& GameContentCopy(const std::string& name);

}  // namespace fc::fuzz
