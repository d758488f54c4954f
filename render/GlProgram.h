#pragma once
// One linked GLSL program with the locations of the game's uniforms looked up once, and each
// uniform's last value kept: a value the program already holds is not sent again.
#include "render/Gl.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Math.h"

namespace fc::render {

// The uniforms the game's shaders use (a program without one of them ignores it).
enum class Uniform : uint8_t {
    ViewProj,
    View,
    Tex,
    LightDir,
    Ambient,
    LightColor,
    CameraPos,
    FogColor,
    FogRange,
    Shine,
    Time,
    Fill,
    Tint,
    Wobble,
    Round,
    Count
};
// Its name in the shaders' source.
const char* UniformName(Uniform u);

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

    // Each while this program is in use.
    void Set(Uniform u, int v);
    void Set(Uniform u, float v) { Send(u, &v, 1); }
    void Set(Uniform u, Vec2 v) { Send(u, &v.x, 2); }
    void Set(Uniform u, Vec3 v) { Send(u, &v.x, 3); }
    void Set(Uniform u, Color c) { Send(u, &c.r, 4); }
    void Set(Uniform u, const Mat4& m) { Send(u, m.m, 16); }
    // The program has `u`.
    bool Has(Uniform u) const { return _slots[static_cast<size_t>(u)].location >= 0; }

private:
    struct Slot {
        GLint location = -1;
        bool held = false;  // `value` is what the program holds
        uint32_t value[16] = {};
    };
    // Sends `n` floats (1 to 4, or 16 for a matrix) unless the program holds them already.
    void Send(Uniform u, const float* v, int n);
    // The same for raw bits; true when they differ from what the program holds (and are kept).
    bool Changed(Slot& slot, const void* v, int n);

    GLuint _id = 0;
    std::array<Slot, static_cast<size_t>(Uniform::Count)> _slots;
};

}  // namespace fc::render
