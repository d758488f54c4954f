#include "render/GlProgram.h"

#include <cstring>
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

constexpr const char* kUniformNames[] = {"u_viewProj",   "u_view",      "u_tex",      "u_lightDir", "u_ambient",
                                         "u_lightColor", "u_cameraPos", "u_fogColor", "u_fogRange", "u_shine",
                                         "u_time",       "u_fill",      "u_tint",     "u_wobble",   "u_round"};
static_assert(std::size(kUniformNames) == static_cast<size_t>(Uniform::Count));

}  // namespace

const char* UniformName(Uniform u) { return kUniformNames[static_cast<size_t>(u)]; }

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const char* name, const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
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
    for (size_t i = 0; i < _slots.size(); ++i) _slots[i] = {glGetUniformLocation(_id, kUniformNames[i])};
    glUseProgram(_id);
    Set(Uniform::Tex, 0);
    return true;
}

bool GlProgram::Changed(Slot& slot, const void* v, int n) {
    const size_t bytes = static_cast<size_t>(n) * sizeof(uint32_t);
    if (slot.held && std::memcmp(slot.value, v, bytes) == 0) return false;
    std::memcpy(slot.value, v, bytes);
    slot.held = true;
    return true;
}

void GlProgram::Set(Uniform u, int v) {
    Slot& slot = _slots[static_cast<size_t>(u)];
    if (slot.location >= 0 && Changed(slot, &v, 1)) glUniform1i(slot.location, v);
}

void GlProgram::Send(Uniform u, const float* v, int n) {
    Slot& slot = _slots[static_cast<size_t>(u)];
    if (slot.location < 0 || !Changed(slot, v, n)) return;
    switch (n) {
        case 1: glUniform1f(slot.location, v[0]); break;
        case 2: glUniform2f(slot.location, v[0], v[1]); break;
        case 3: glUniform3f(slot.location, v[0], v[1], v[2]); break;
        case 4: glUniform4f(slot.location, v[0], v[1], v[2], v[3]); break;
        default: glUniformMatrix4fv(slot.location, 1, GL_FALSE, v); break;
    }
}

}  // namespace fc::render
