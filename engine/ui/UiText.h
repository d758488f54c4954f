#pragma once
// A text label centred in its UiRect (a button's "PLAY").
#include <string>

#include "engine/scene/Component.h"

namespace fc {

class UiText final : public Component {
    FC_COMPONENT(UiText)
public:
    void Fields(FieldVisitor& v) override;

    const std::string& Text() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float FontSize() const { return _fontSize; }  // pixels
    void SetFontSize(float s) { _fontSize = s; }

private:
    std::string _text;
    Color _color = Color::White();
    float _fontSize = 32;
};

}  // namespace fc
