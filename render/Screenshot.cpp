/*
 * Copies the back buffer into an image whose first row is the top one, and can write that image
 * out as a PNG.
 */
#include "render/Screenshot.h"

#include "render/Gl.h"

namespace fc::render {

Image ReadFramebuffer(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    image.FlipRows();  // OpenGL's first row is the bottom one
    // Blending also changes the stored alpha: a half-transparent draw over 1 leaves 0.5 * 0.5 + 1
    // * 0.5 = 0.75, which would make the picture see-through.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool SaveScreenshot(const std::string& path, int width, int height, std::string& error) {
    return WritePng(path, ReadFramebuffer(width, height), error);
}

}  // namespace fc::render
