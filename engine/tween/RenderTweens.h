#pragma once
// Tweens of what is drawn: a material's named colour, alpha, float and texture offset; the colour
// and alpha of a 3D text and of a sprite; a canvas group's opacity. The material, text, sprite or
// canvas group is the target (kill-by-target, "is tweening").
#include <string_view>

#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace fc::tween {

// "_Color" unless a property is named.
Tween ColorTo(Material& m, Color c, float duration);
Tween ColorTo(Material& m, std::string_view property, Color c, float duration);
Tween Fade(Material& m, float alpha, float duration);
Tween Fade(Material& m, std::string_view property, float alpha, float duration);
Tween FloatTo(Material& m, std::string_view property, float value, float duration);
// The main texture's offset unless a property is named.
Tween OffsetTo(Material& m, Vec2 offset, float duration);
Tween OffsetTo(Material& m, std::string_view property, Vec2 offset, float duration);

Tween ColorTo(Text3D& text, Color c, float duration);
Tween Fade(Text3D& text, float alpha, float duration);
Tween ColorTo(SpriteRenderer& sprite, Color c, float duration);
Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);

}  // namespace fc::tween
