#pragma once
// The 2D placement of an interface element on the screen: a rectangle anchored to its parent's
// rectangle (or to the screen), in pixels with the origin at the bottom left like pointer events.
// The transform's local scale scales the rectangle about its pivot, so a button popping out from
// scale 0 is also untouchable until it has grown.
#include "engine/scene/Component.h"

namespace fc {

struct ScreenRect {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

class UiRect final : public Component {
    FC_COMPONENT(UiRect)
public:
    void Fields(FieldVisitor& v) override;

    // Anchors are fractions of the parent rectangle; apart they stretch the element with it.
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetAnchor(Vec2 a) { SetAnchors(a, a); }
    // Fraction of the element's own size that sits on the anchor point.
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 p) { _pivot = p; }
    // Pixels from the anchor point to the pivot.
    Vec2 Position() const { return _position; }
    void SetPosition(Vec2 p) { _position = p; }
    // Pixels added to the span between the anchors (the whole size when they meet).
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 s) { _size = s; }

    ScreenRect GetScreenRect() const;
    // Screen pixels per layout unit here: the interface's scale times every own scale above.
    Vec2 ScreenScale() const;
    bool ContainsScreenPoint(Vec2 p) const;

private:
    struct Placement {
        ScreenRect layout;  // in the shared layout space, before scaling
        Vec2 scale{1, 1};   // layout space to screen: p * scale + offset
        Vec2 offset{0, 0};
    };
    Placement Place() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _position{0, 0};
    Vec2 _size{100, 100};
};

}  // namespace fc
