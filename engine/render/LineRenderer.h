#pragma once
// A line through a list of points (the blender's juice stream), drawn with its material.
#include <vector>

#include "engine/render/Renderer.h"

namespace fc {

class LineRenderer final : public Renderer {
    FC_COMPONENT(LineRenderer)
public:
    void Fields(FieldVisitor& v) override;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices are a logged warning and change nothing.
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    const std::vector<Vec3>& Positions() const { return _positions; }
    void SetPositions(std::vector<Vec3> positions) { _positions = std::move(positions); }
    // The points in world space, whichever space they are kept in.
    std::vector<Vec3> WorldPositions() const;

    // Points are world positions when set, else local to the line's own transform.
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidth(float start, float end) {
        _startWidth = start;
        _endWidth = end;
    }

private:
    std::vector<Vec3> _positions{Vec3{0, 0, 0}, Vec3{0, 0, 1}};
    bool _useWorldSpace = true;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
};

}  // namespace fc
