#pragma once
// One shader source for both contexts: sources are written in GLSL 3.30 core and start with its
// version line; for OpenGL ES 3.0 (WebGL 2) that line becomes the ES version with default
// precisions. Everything else the game's shaders use means the same in both.
#include <string>

namespace fc::render {

enum class GlslDialect { Core330, Es300 };

// The dialect of the context this build draws with.
GlslDialect ContextDialect();
// `source` for `dialect`: its leading "#version" line replaced (or a version line added).
std::string ForDialect(const std::string& source, GlslDialect dialect);

}  // namespace fc::render
