/*
 * Picks the GLSL dialect at compile time and gives a shader source the matching version header.
 */
#include "render/ShaderDialect.h"

namespace fc::render {

GlslDialect ContextDialect() {
#ifdef __EMSCRIPTEN__
    return GlslDialect::Es300;
#else
    return GlslDialect::Core330;
#endif
}

std::string ForDialect(const std::string& source, GlslDialect dialect) {
    const char* head = dialect == GlslDialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                     : "#version 330 core\n";
    // Sources may begin with a blank line before their version line.
    size_t start = source.find_first_not_of(" \t\r\n");
    std::string body = source;
    // Only a leading version line is cut, up to and including its line break; a source without one
    // is kept whole behind the new header.
    if (start != std::string::npos && source.compare(start, 8, "#version") == 0) {
        size_t end = source.find('\n', start);
        // A source that is nothing but a version line leaves an empty body.
        body = end == std::string::npos ? std::string() : source.substr(end + 1);
    }
    return head + body;
}

}  // namespace fc::render
