#pragma once
// What the renderer needs of a material and of one drawn copy. Copies that share a mesh and a
// material's drawing state are drawn together in one instanced call; colour and texture offset
// travel per copy, so a crowd of fruits with their own material instances still costs one call.
#include <cstdint>

#include "engine/base/Math.h"

namespace fc::render {

class Texture;

enum class ShaderKind : uint8_t {
    Lit,        // colour x main texture, one sun and ambient light
    Unlit,      // colour x main texture
    DepthMask,  // writes depth only: hides what later queues draw behind it
    Liquid,     // "_FillAmount", "_Tint", "_WobbleX", "_WobbleZ"
    Text,       // glyph atlas coverage x colour
    Billboard,  // camera-facing quads (particles)
    Water,      // colour x main texture, rippling and glinting with time
};

constexpr int kTransparentQueue = 2500;  // queues from here on blend and draw back to front
constexpr int kDefaultQueue = 2000;

struct DrawMaterial {
    ShaderKind shader = ShaderKind::Lit;
    int queue = kDefaultQueue;
    const Texture* texture = nullptr;  // main texture; white when none
    bool doubleSided = false;
    // Liquid only.
    float fillAmount = 0;
    Color tint = Color::White();
    float wobbleX = 0, wobbleZ = 0;

    bool Transparent() const { return queue >= kTransparentQueue && shader != ShaderKind::DepthMask; }
};

// Per-copy data, laid out as the instance vertex attributes.
struct DrawInstance {
    Mat4 model;
    Color color = Color::White();
    Vec4 uvOffsetScale{0, 0, 1, 1};  // main texture offset (x, y) and tiling (z, w)
};
static_assert(sizeof(DrawInstance) == 24 * sizeof(float));

}  // namespace fc::render
