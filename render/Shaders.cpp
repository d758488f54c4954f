#include "render/Shaders.h"

namespace fc::render {

namespace {

const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 i_model;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_uvst;
uniform mat4 u_viewProj;
uniform mat4 u_view;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_rel;
out float v_unitY;
out vec3 v_world;
void main() {
#ifdef BILLBOARD
    // Particles face the camera: the quad spans the view's right and up axes.
    vec3 right = vec3(u_view[0][0], u_view[1][0], u_view[2][0]);
    vec3 up = vec3(u_view[0][1], u_view[1][1], u_view[2][1]);
    vec3 centre = i_model[3].xyz;
    vec4 world = vec4(centre + right * a_pos.x * length(i_model[0].xyz) + up * a_pos.y * length(i_model[1].xyz), 1.0);
#else
    vec4 world = i_model * vec4(a_pos, 1.0);
#endif
    v_rel = world.xyz - i_model[3].xyz;
    v_world = world.xyz;
    v_unitY = length(i_model[1].xyz);
    v_normal = transpose(inverse(mat3(i_model))) * a_normal;
    v_uv = a_uv * i_uvst.zw + i_uvst.xy;
    v_color = a_color * i_color;
    gl_Position = u_viewProj * world;
}
)";

const char* kFragmentHead = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_rel;
in float v_unitY;
in vec3 v_world;
uniform sampler2D u_tex;
uniform vec3 u_lightDir;
uniform float u_ambient;
uniform vec3 u_lightColor;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
uniform float u_shine;
uniform float u_time;
out vec4 o_color;
vec3 Facing(vec3 normal) {
    vec3 n = normalize(normal);
    return gl_FrontFacing ? n : -n;
}
// The shade keeps the sky's light from above and a warmer bounce from the counter below; the
// sun wraps a little round the edges so rounded fruits stay soft. The interface (u_shine 0,
// full ambient) is drawn as it is.
vec3 Light(vec3 normal) {
    vec3 n = Facing(normal);
    vec3 sky = mix(vec3(0.84, 0.8, 0.76), vec3(1.06, 1.06, 1.1), 0.5 + 0.5 * n.y);
    vec3 shade = u_ambient * mix(vec3(1.0), sky, u_shine);
    float sun = max((dot(n, -u_lightDir) + 0.15) / 1.15, 0.0);
    return shade + (1.0 - u_ambient) * sun * u_lightColor;
}
// A glossy sheen, a light rim on what faces sideways and a little more colour: the world looks
// like painted toys under a bright lamp.
vec3 Shine(vec3 c, vec3 normal) {
    if (u_shine <= 0.0) return c;
    vec3 n = Facing(normal);
    vec3 v = normalize(u_cameraPos - v_world);
    // Flat floors keep a faint sheen only: a lamp's hot spot on the counter would wash it out.
    float highlight = pow(max(dot(n, normalize(v - u_lightDir)), 0.0), 40.0) * (1.0 - 0.85 * pow(max(n.y, 0.0), 8.0));
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * (1.0 - n.y * n.y);
    float luma = dot(c, vec3(0.299, 0.587, 0.114));
    c = max(mix(vec3(luma), c, 1.0 + 0.22 * u_shine), 0.0);
    return c + u_shine * (highlight * 0.25 + rim * 0.2) * u_lightColor;
}
// The far track melts into the sky's horizon colour.
vec3 Fogged(vec3 c) {
    float d = distance(v_world, u_cameraPos);
    return mix(c, u_fogColor, clamp((d - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0));
}
)";

const char* kLitFragment = R"(
void main() {
    vec4 c = texture(u_tex, v_uv) * v_color;
    o_color = vec4(Fogged(Shine(c.rgb * Light(v_normal), v_normal)), c.a);
}
)";

const char* kUnlitFragment = R"(
void main() {
    vec4 c = texture(u_tex, v_uv) * v_color;
    o_color = vec4(Fogged(c.rgb), c.a);
}
)";

const char* kMaskFragment = R"(
void main() { o_color = vec4(0.0); }
)";

// The surface is a horizontal plane through the liquid's origin raised by 0.5 - fill of the
// mesh's own height unit (its vertical scale), so a larger fill shows an emptier container and a
// taller liquid keeps the same fill levels; _WobbleX tilts it about x and _WobbleZ about z (1 is
// a quarter turn). It stays level in the world while the container turns to pour. The tilt fades
// out as the liquid gets shallow (a liquid cylinder, two units tall, is dry at a fill of 1.5), so
// an emptied container that still sloshes from its move shows no juice. Back
// faces seen through the open top are drawn as the surface, with a lighter band of froth at the rim.
const char* kLiquidFragment = R"(
uniform float u_fill;
uniform vec4 u_tint;
uniform vec2 u_wobble;
void main() {
    vec2 angle = clamp(u_wobble, -0.8, 0.8) * 1.5707963;
    float depth = clamp((1.5 - u_fill) / 0.5, 0.0, 1.0);
    float level = (0.5 - u_fill) * v_unitY + depth * (tan(angle.x) * v_rel.z - tan(angle.y) * v_rel.x);
    if (v_rel.y >= level) discard;
    vec4 body = u_tint * v_color;
    float froth = 1.0 - smoothstep(0.0, 0.08 * v_unitY, level - v_rel.y);
    if (gl_FrontFacing) {
        // Juice glows from within: half its own colour whatever the light, a sheen on the glass side.
        vec3 lit = Shine(body.rgb * (0.45 + 0.65 * Light(v_normal)), v_normal);
        o_color = vec4(Fogged(mix(lit, min(lit * 1.3 + 0.15, vec3(1.0)), froth * 0.6)), body.a);
    } else {
        o_color = vec4(Fogged(min(body.rgb * 1.25 + 0.08, vec3(1.0))), body.a);
    }
}
)";

// Every text carries a dark outline of its own colour, read out of the coverage atlas around
// each pixel (the glyphs' quads and spacing leave room for it), so a number reads over any
// background.
const char* kTextFragment = R"(
const float OUTLINE = 5.0;  // atlas pixels, as FontAtlas::kOutline
void main() {
    vec2 texel = OUTLINE / vec2(textureSize(u_tex, 0));
    float coverage = texture(u_tex, v_uv).r;
    float ring = coverage;
    for (int i = 0; i < 12; ++i) {
        vec2 dir = vec2(cos(float(i) * 0.5235988), sin(float(i) * 0.5235988));
        ring = max(ring, texture(u_tex, v_uv + dir * texel).r);
        ring = max(ring, texture(u_tex, v_uv + dir * texel * 0.5).r);
    }
    vec3 edge = v_color.rgb * 0.2;
    o_color = vec4(Fogged(mix(edge, v_color.rgb, coverage)), v_color.a * ring);
}
)";

// Water moves: crossing ripples in world space darken and lighten the surface, their crests
// glint white, so a pool never reads as a mat on the floor.
const char* kWaterFragment = R"(
void main() {
    vec4 c = texture(u_tex, v_uv) * v_color;
    vec2 p = v_world.xz;
    float w = sin(p.x * 2.3 + u_time * 2.1) + sin(p.y * 2.9 - u_time * 1.7) + sin((p.x - p.y) * 3.7 + u_time * 2.9);
    w /= 3.0;
    vec3 deep = c.rgb * vec3(0.55, 0.75, 0.95);
    vec3 body = mix(deep, min(c.rgb * 1.15, vec3(1.0)), 0.5 + 0.5 * w);
    float glint = smoothstep(0.55, 0.9, w);
    o_color = vec4(Fogged(mix(body, vec3(1.0), glint * 0.7)), max(c.a, glint * 0.9));
}
)";

// A particle without a texture is a soft round dot.
const char* kBillboardFragment = R"(
uniform int u_round;
void main() {
    vec4 c = texture(u_tex, v_uv) * v_color;
    if (u_round != 0) c.a *= 1.0 - smoothstep(0.35, 0.5, length(v_uv - vec2(0.5)));
    o_color = vec4(Fogged(c.rgb), c.a);
}
)";

}  // namespace

const char* ShaderName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return "lit";
        case ShaderKind::Unlit: return "unlit";
        case ShaderKind::DepthMask: return "depth mask";
        case ShaderKind::Liquid: return "liquid";
        case ShaderKind::Text: return "text";
        case ShaderKind::Billboard: return "billboard";
        case ShaderKind::Water: return "water";
    }
    return "?";
}

std::string VertexShaderSource(ShaderKind kind) {
    std::string head = "#version 330 core\n";
    if (kind == ShaderKind::Billboard) head += "#define BILLBOARD\n";
    return head + kMeshVertex;
}

std::string FragmentShaderSource(ShaderKind kind) {
    std::string s = std::string("#version 330 core\n") + kFragmentHead;
    switch (kind) {
        case ShaderKind::Lit: return s + kLitFragment;
        case ShaderKind::Unlit: return s + kUnlitFragment;
        case ShaderKind::DepthMask: return s + kMaskFragment;
        case ShaderKind::Liquid: return s + kLiquidFragment;
        case ShaderKind::Text: return s + kTextFragment;
        case ShaderKind::Billboard: return s + kBillboardFragment;
        case ShaderKind::Water: return s + kWaterFragment;
    }
    return s + kUnlitFragment;
}

std::string LineVertexShaderSource() {
    return R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
out vec4 v_color;
void main() { v_color = a_color; gl_Position = u_viewProj * vec4(a_pos, 1.0); }
)";
}

std::string LineFragmentShaderSource() {
    return R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";
}

}  // namespace fc::render
