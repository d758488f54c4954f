#pragma once
// GLSL 3.30 sources of the game's shaders; they run on OpenGL ES 3.0 too (render/ShaderDialect.h).
#include <string>

#include "render/DrawMaterial.h"

namespace fc::render {

std::string VertexShaderSource(ShaderKind kind);
std::string FragmentShaderSource(ShaderKind kind);
const char* ShaderName(ShaderKind kind);

// Plain coloured lines (gizmos): position and colour per vertex.
std::string LineVertexShaderSource();
std::string LineFragmentShaderSource();

}  // namespace fc::render
