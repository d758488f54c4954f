#pragma once
// A texture on the graphics card: RGBA, or one coverage channel for the glyph atlas.
#include "render/Gl.h"

#include "render/Image.h"

namespace fc::render {

class Texture {
public:
    Texture();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void UploadRgba(const Image& image, bool repeat = true, bool mipmaps = true);
    void UploadCoverage(int width, int height, const uint8_t* pixels);
    // An empty RGBA picture to draw into, smoothly sampled and clamped at its edges.
    void Allocate(int width, int height);
    GLuint Id() const { return _id; }
    void Bind(int unit = 0) const;
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Create();
    GLuint _id = 0;
    int _width = 0, _height = 0;
};

}  // namespace fc::render
