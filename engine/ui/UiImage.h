#pragma once
// A coloured picture filling its UiRect (a button's face, the dimmer's dark sheet). The window
// renderer multiplies its alpha by the enclosing canvas groups' alpha.
#include <string>

#include "engine/scene/Component.h"

namespace fc {

class UiImage final : public Component {
    FC_COMPONENT(UiImage)
public:
    void Fields(FieldVisitor& v) override;

    // Picture path under the content root; empty fills the rectangle with the colour.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string s) { _sprite = std::move(s); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }

private:
    std::string _sprite;
    Color _color = Color::White();
};

}  // namespace fc
