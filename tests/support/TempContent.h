/*
 * Gives a test its own randomly named folder under the system temp directory, to fill and read by
 * relative path, deleted with the object.
 */
#pragma once
// A throw-away content root for tests.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fc::test {

class TempContent {
public:
    TempContent() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("fc-content-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempContent() {
        // Taking the error code keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        auto p = path / relative;
        // The stream creates a file but not its folders.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // A file that can't be opened reads as an empty string.
    std::string Read(const std::string& relative) const {
        std::ifstream in(path / relative);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path path;
};

}  // namespace fc::test
