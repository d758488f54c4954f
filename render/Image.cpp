#include "render/Image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fc::render {

// Swaps rows in place from the outside in. With height 5, rows 0 and 4 then 1 and 3 change places,
// and row 2 stays.
void Image::FlipRows() {
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (height - 1 - y) * row);
}

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// libpng reports a failure by a jump back into this function, so it holds nothing that needs
// unwinding (no destructors, no strings): a WebAssembly build's exceptions cannot share a function
// with setjmp.
bool EncodePng(png_structp png, png_infop info, FILE* file, const Image& image) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<png_bytep>(image.Pixel(0, y)));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": cannot be written";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = info && EncodePng(png, info, file.get(), image);
    png_destroy_write_struct(&png, &info);
    if (!written) error = path + ": PNG encoding failed";
    return written;
}

bool ReadPng(const std::string& path, Image& image, std::string& error) {
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str())) {
        error = path + ": not a readable PNG (" + reader.message + ")";
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it; libpng converts other
    // colour types to 8-bit RGBA.
    reader.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(reader.width);
    image.height = static_cast<int>(reader.height);
    image.rgba.assign(PNG_IMAGE_SIZE(reader), 0);
    if (!png_image_finish_read(&reader, nullptr, image.rgba.data(), 0, nullptr)) {
        error = path + ": PNG decoding failed (" + reader.message + ")";
        // A failed decode leaves an empty image, while a failed open above leaves the caller's
        // image untouched.
        image = {};
        return false;
    }
    return true;
}

}  // namespace fc::render
