#pragma once
// Reads back what the last frame drew, before the buffers are swapped.
#include <string>

#include "render/Image.h"

namespace fc::render {

Image ReadFramebuffer(int width, int height);
// Reads back and writes a PNG; false with the reason in `error`.
bool SaveScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace fc::render
