#pragma once
// The 3D text mesh: a line of text standing in the scene (a gate's "+3", the scale's weight).
#include <string>

#include "engine/scene/Component.h"

namespace fc {

enum class TextAlignment { Left, Center, Right };

class Text3D final : public Component {
    FC_COMPONENT(Text3D)
public:
    void Fields(FieldVisitor& v) override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Fading changes the colour's alpha only.
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    // Glyph size in points; the world height of a line is fontSize x scale / 10.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    float Scale() const { return _scale; }
    void SetScale(float s) { _scale = s; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment a) { _alignment = a; }
    // World height of one line of text, before the transform's scale.
    float LineHeight() const { return _fontSize * _scale * 0.1f; }

private:
    std::string _text;
    Color _color = Color::White();
    float _fontSize = 10;
    float _scale = 1;
    TextAlignment _alignment = TextAlignment::Center;
};

}  // namespace fc

FC_ENUM_NAMES(fc::TextAlignment, {"Left", 0}, {"Center", 1}, {"Right", 2});
