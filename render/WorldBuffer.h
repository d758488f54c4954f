#pragma once
// The world drawn into a buffer of its own, multisampled, at a fraction of the frame's pixels
// when the frame would cost a phone too much; then stretched over the frame, under the
// interface, which is drawn at the frame's own pixels and so stays sharp.
#include "render/Gl.h"

#include "render/Texture.h"

namespace fc::render {

class WorldBuffer {
public:
    WorldBuffer() = default;
    ~WorldBuffer();
    WorldBuffer(const WorldBuffer&) = delete;
    WorldBuffer& operator=(const WorldBuffer&) = delete;

    // Draws go into a `width` x `height` buffer from now on (remade when the size changes).
    void Begin(int width, int height);
    // Resolves what was drawn into Picture() and draws into the frame again.
    void End();
    const Texture& Picture() const { return _picture; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();
    GLuint _drawn = 0, _resolved = 0, _color = 0, _depth = 0;
    GLuint _frame = 0;  // the frame's own framebuffer, bound again at the end
    Texture _picture;
    int _width = 0, _height = 0;
};

}  // namespace fc::render
