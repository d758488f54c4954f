#pragma once
// RGBA pixels in rows from the top, and their PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace fc::render {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, first row at the top

    bool Empty() const { return rgba.empty(); }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    void FlipRows();
};

// Both return false and say why in `error`, naming the file.
bool WritePng(const std::string& path, const Image& image, std::string& error);
bool ReadPng(const std::string& path, Image& image, std::string& error);

}  // namespace fc::render
