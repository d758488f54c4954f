/*
 * Keeps a line's points and widths, and hands the points out in world space whichever space they
 * are stored in.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Field("positions", _positions);
    v.Field("useWorldSpace", _useWorldSpace);
    v.Field("startWidth", _startWidth);
    v.Field("endWidth", _endWidth);
}

// A negative count empties the line. Shrinking drops points from the end, and growing keeps the
// existing ones.
void LineRenderer::SetPositionCount(int count) { _positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Main().Warning(Format("LineRenderer on {0}: no point {1} (the line has {2})",
                                   {Name(), ToText(index), ToText(PositionCount())}));
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

// Unlike SetPosition, a bad index is not logged and gives a default point.
Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return _positions[static_cast<size_t>(index)];
}

// Returns a fresh list on each call; local points follow the transform as it is now.
std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (_useWorldSpace) return _positions;
    std::vector<Vec3> out;
    out.reserve(_positions.size());
    for (Vec3 p : _positions) out.push_back(GetTransform().TransformPoint(p));
    return out;
}

}  // namespace fc
