#include "render/WorldBuffer.h"

#include <algorithm>

namespace fc::render {

WorldBuffer::~WorldBuffer() { Release(); }

void WorldBuffer::Release() {
    if (!_drawn) return;
    glDeleteFramebuffers(1, &_drawn);
    glDeleteFramebuffers(1, &_resolved);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    _drawn = _resolved = _color = _depth = 0;
}

void WorldBuffer::Begin(int width, int height) {
    GLint frame = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    _frame = static_cast<GLuint>(frame);
    if (width != _width || height != _height || !_drawn) {
        Release();
        _width = width;
        _height = height;
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        const GLsizei samples = std::min(4, static_cast<int>(most));
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &_drawn);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawn);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        // The resolved picture is sampled smoothly when stretched, and never repeats at its edges.
        _picture.Allocate(width, height);
        glGenFramebuffers(1, &_resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolved);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture.Id(), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _drawn);
}

void WorldBuffer::End() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawn);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolved);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _frame);
}

}  // namespace fc::render
