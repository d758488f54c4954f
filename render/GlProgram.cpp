/*
 * Builds a GLSL program from two sources and caches its uniform locations. Each source is first
 * rewritten for the current context's dialect, then compiled, and the pair is linked. A failure at
 * either stage frees the GL objects made so far and returns the driver's log with the program's
 * name in front. A current GL context is needed throughout, also in the destructor.
 */
#include "render/GlProgram.h"

#include <vector>

#include "render/ShaderDialect.h"

namespace fc::render {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // A driver may report length 0 when there is no log; one zeroed byte still gives a valid empty
    // string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const std::string forContext = ForDialect(source, ContextDialect());
    const char* text = forContext.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const char* name, const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    // The fragment stage is skipped after a vertex failure, so `error` keeps the first log.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + " shader: " + error;
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + " shader: " + InfoLog(_id, true);
        glDeleteProgram(_id);
        _id = 0;
        return false;
    }
    // glUniform1i writes to the program in use, so this must come first. The program stays current
    // after Build.
    glUseProgram(_id);
    glUniform1i(Location("u_tex"), 0);
    return true;
}

// A name the program lacks is cached as -1, which the glUniform calls silently ignore.
GLint GlProgram::Location(const char* uniform) {
    auto it = _locations.find(uniform);
    if (it != _locations.end()) return it->second;
    GLint loc = glGetUniformLocation(_id, uniform);
    _locations.emplace(uniform, loc);
    return loc;
}

}  // namespace fc::render
