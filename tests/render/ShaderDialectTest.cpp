#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "render/ShaderDialect.h"
#include "render/Shaders.h"

using namespace fc::render;

namespace {

struct Source {
    std::string name, stage, text;  // stage: vert or frag
};

std::vector<Source> EveryShader() {
    std::vector<Source> all;
    for (auto kind : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::DepthMask, ShaderKind::Liquid, ShaderKind::Text,
                      ShaderKind::Billboard, ShaderKind::Water}) {
        all.push_back({ShaderName(kind), "vert", VertexShaderSource(kind)});
        all.push_back({ShaderName(kind), "frag", FragmentShaderSource(kind)});
    }
    all.push_back({"line", "vert", LineVertexShaderSource()});
    all.push_back({"line", "frag", LineFragmentShaderSource()});
    return all;
}

}  // namespace

TEST(ShaderDialect, TheVersionLineBecomesTheContextsAndTheRestStaysAsWritten) {
    const std::string body = "in vec3 a;\nvoid main() {}\n";
    EXPECT_EQ(ForDialect("#version 330 core\n" + body, GlslDialect::Core330), "#version 330 core\n" + body);
    // GLSL wants the version line ahead of everything else, so the blank line in front of it must
    // not survive. The rfind at position 0 below is a starts-with check.
    std::string es = ForDialect("\n#version 330 core\n" + body, GlslDialect::Es300);
    EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;\n", 0), 0u) << es;
    EXPECT_EQ(es.find("330"), std::string::npos) << es;
    EXPECT_NE(es.find(body), std::string::npos);
    // A source without a version line gets one.
    EXPECT_EQ(ForDialect(body, GlslDialect::Core330), "#version 330 core\n" + body);
}

// Every shader of the game compiles as GLSL 3.30 core for the window and as GLSL ES 3.00 for
// WebGL 2, checked by the reference compiler.
TEST(ShaderDialect, EveryShaderCompilesForBothContexts) {
    if (std::system("glslangValidator --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "glslangValidator is not installed (scripts/setup.sh installs glslang-tools)";
    // The process id keeps test runs going on at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("fc-shaders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Source& s : EveryShader()) {
        for (auto dialect : {GlslDialect::Core330, GlslDialect::Es300}) {
            const char* tag = dialect == GlslDialect::Es300 ? "es" : "core";
            // The validator tells the stage from the extension, as in core-line.vert.
            auto file = dir / (std::string(tag) + "-" + s.name + "." + s.stage);
            // The unnamed stream is closed at the end of this statement, so the file is complete
            // before the validator reads it.
            std::ofstream(file) << ForDialect(s.text, dialect);
            std::string command = "glslangValidator \"" + file.string() + "\" >\"" + file.string() + ".log\" 2>&1";
            if (std::system(command.c_str()) != 0) {
                std::ifstream in(file.string() + ".log");
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                // Does not stop the test, so one run reports every shader that fails and still
                // reaches the clean-up.
                ADD_FAILURE() << s.name << " " << s.stage << " shader (" << tag << "):\n" << text;
            }
        }
    }
    std::filesystem::remove_all(dir);
}
