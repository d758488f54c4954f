#pragma once
// The editor drawing steps' shapes as coloured lines.
#include <vector>

#include "engine/scene/Gizmos.h"
#include "render/Renderer.h"

namespace fc::render {

void AppendGizmoLines(const Gizmos& gizmos, std::vector<LineVertex>& out);

}  // namespace fc::render
