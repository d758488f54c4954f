#pragma once
// OpenGL that does nothing: every function the drawing code calls is pointed at a stub that only
// counts, so a benchmark measures the renderer's own work for a frame (gathering, ordering,
// filling the instance data, choosing state) without a driver behind it. Names handed out (ids,
// uniform locations) are distinct and never zero; shaders compile and link.
#include <epoxy/gl.h>

#include <cstring>
#include <type_traits>

namespace fc::bench {

struct NullGlCounts {
    long long calls = 0;  // every GL call
    long long draws = 0;  // instanced element draws and line draws
    long long uniforms = 0;
    long long uploads = 0;  // buffer data
};

inline NullGlCounts& NullGl() {
    static NullGlCounts counts;
    return counts;
}

namespace null_gl {

template <class F>
struct Stub;
template <class R, class... A>
struct Stub<R (*)(A...)> {
    static R Call(A...) {
        ++NullGl().calls;
        if constexpr (!std::is_void_v<R>) return R{};
    }
};
template <class F>
struct Uniform;
template <class R, class... A>
struct Uniform<R (*)(A...)> {
    static R Call(A...) {
        ++NullGl().calls;
        ++NullGl().uniforms;
    }
};

inline GLuint NextName() {
    static GLuint next = 1;
    return next++;
}
inline void Names(GLsizei n, GLuint* out) {
    ++NullGl().calls;
    for (GLsizei i = 0; i < n; ++i) out[i] = NextName();
}
inline GLuint Create(...) {
    ++NullGl().calls;
    return NextName();
}
inline void Draw() {
    ++NullGl().calls;
    ++NullGl().draws;
}

}  // namespace null_gl

// Replaces the GL entry points for the rest of the process.
inline void InstallNullGl() {
    using namespace null_gl;
#define FC_NULL_GL(name) epoxy_##name = &Stub<decltype(epoxy_##name)>::Call
#define FC_NULL_UNIFORM(name) epoxy_##name = &Uniform<decltype(epoxy_##name)>::Call
    FC_NULL_GL(glActiveTexture);
    FC_NULL_GL(glAttachShader);
    FC_NULL_GL(glBindBuffer);
    FC_NULL_GL(glBindFramebuffer);
    FC_NULL_GL(glBindRenderbuffer);
    FC_NULL_GL(glBindTexture);
    FC_NULL_GL(glBindVertexArray);
    FC_NULL_GL(glBlendFunc);
    FC_NULL_GL(glBlitFramebuffer);
    FC_NULL_GL(glClear);
    FC_NULL_GL(glClearColor);
    FC_NULL_GL(glColorMask);
    FC_NULL_GL(glCompileShader);
    FC_NULL_GL(glDeleteBuffers);
    FC_NULL_GL(glDeleteFramebuffers);
    FC_NULL_GL(glDeleteProgram);
    FC_NULL_GL(glDeleteRenderbuffers);
    FC_NULL_GL(glDeleteShader);
    FC_NULL_GL(glDeleteTextures);
    FC_NULL_GL(glDeleteVertexArrays);
    FC_NULL_GL(glDepthMask);
    FC_NULL_GL(glDisable);
    FC_NULL_GL(glEnable);
    FC_NULL_GL(glEnableVertexAttribArray);
    FC_NULL_GL(glFinish);
    FC_NULL_GL(glFramebufferRenderbuffer);
    FC_NULL_GL(glFramebufferTexture2D);
    FC_NULL_GL(glFrontFace);
    FC_NULL_GL(glGenerateMipmap);
    FC_NULL_GL(glLinkProgram);
    FC_NULL_GL(glPixelStorei);
    FC_NULL_GL(glReadBuffer);
    FC_NULL_GL(glReadPixels);
    FC_NULL_GL(glRenderbufferStorageMultisample);
    FC_NULL_GL(glScissor);
    FC_NULL_GL(glShaderSource);
    FC_NULL_GL(glTexImage2D);
    FC_NULL_GL(glTexParameteri);
    FC_NULL_GL(glUseProgram);
    FC_NULL_GL(glVertexAttribDivisor);
    FC_NULL_GL(glVertexAttribPointer);
    FC_NULL_GL(glViewport);
    FC_NULL_UNIFORM(glUniform1i);
    FC_NULL_UNIFORM(glUniform1f);
    FC_NULL_UNIFORM(glUniform2f);
    FC_NULL_UNIFORM(glUniform3f);
    FC_NULL_UNIFORM(glUniform4f);
    FC_NULL_UNIFORM(glUniformMatrix4fv);
#undef FC_NULL_GL
#undef FC_NULL_UNIFORM
    epoxy_glBufferData = [](GLenum, GLsizeiptr, const void*, GLenum) {
        ++NullGl().calls;
        ++NullGl().uploads;
    };
    epoxy_glBufferSubData = [](GLenum, GLintptr, GLsizeiptr, const void*) {
        ++NullGl().calls;
        ++NullGl().uploads;
    };
    epoxy_glGenBuffers = &Names;
    epoxy_glGenVertexArrays = &Names;
    epoxy_glGenTextures = &Names;
    epoxy_glGenFramebuffers = &Names;
    epoxy_glGenRenderbuffers = &Names;
    epoxy_glCreateShader = [](GLenum) { return Create(); };
    epoxy_glCreateProgram = [] { return Create(); };
    epoxy_glGetUniformLocation = [](GLuint, const GLchar*) {
        ++NullGl().calls;
        return static_cast<GLint>(NextName());
    };
    // Compiled, linked, no log.
    epoxy_glGetShaderiv = [](GLuint, GLenum, GLint* v) {
        ++NullGl().calls;
        *v = 1;
    };
    epoxy_glGetProgramiv = [](GLuint, GLenum, GLint* v) {
        ++NullGl().calls;
        *v = 1;
    };
    epoxy_glGetShaderInfoLog = [](GLuint, GLsizei n, GLsizei*, GLchar* log) {
        if (n > 0) log[0] = 0;
    };
    epoxy_glGetProgramInfoLog = [](GLuint, GLsizei n, GLsizei*, GLchar* log) {
        if (n > 0) log[0] = 0;
    };
    epoxy_glGetIntegerv = [](GLenum what, GLint* v) {
        ++NullGl().calls;
        *v = what == GL_MAX_SAMPLES ? 4 : 0;
    };
    epoxy_glDrawElementsInstanced = [](GLenum, GLsizei, GLenum, const void*, GLsizei) { null_gl::Draw(); };
    epoxy_glDrawArrays = [](GLenum, GLint, GLsizei) { null_gl::Draw(); };
}

}  // namespace fc::bench
