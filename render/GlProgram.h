#pragma once
// One linked GLSL program with its uniform locations looked up once by name.
#include "render/Gl.h"

#include <string>
#include <unordered_map>

#include "engine/base/Math.h"

namespace fc::render {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false and puts the compiler's words in `error`.
    bool Build(const char* name, const std::string& vertex, const std::string& fragment, std::string& error);
    void Use() const { glUseProgram(_id); }
    GLuint Id() const { return _id; }

    GLint Location(const char* uniform);
    void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
    void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
    void Set(const char* uniform, Vec2 v) { glUniform2f(Location(uniform), v.x, v.y); }
    void Set(const char* uniform, Vec3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    void Set(const char* uniform, Color c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
    void Set(const char* uniform, const Mat4& m) { glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m); }

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _locations;
};

}  // namespace fc::render
