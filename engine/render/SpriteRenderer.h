#pragma once
// A flat picture in the 3D view (a gate's fruit icon), tinted by its colour.
#include <string>

#include "engine/render/Renderer.h"

namespace fc {

class SpriteRenderer final : public Renderer {
    FC_COMPONENT(SpriteRenderer)
public:
    void Fields(FieldVisitor& v) override;

    // Picture path under the content root; empty draws nothing.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    // World size at scale 1.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 s) { _size = s; }

private:
    std::string _sprite;
    Color _color = Color::White();
    Vec2 _size{1, 1};
};

}  // namespace fc
