#pragma once
// A line renderer's points as a camera-facing strip of the given widths.
#include <vector>

#include "engine/base/MeshData.h"

namespace fc::render {

// Replaces `out` with the strip through `points`, `startWidth` wide at the first point and
// `endWidth` at the last, turned to face `eye`.
void BuildLineRibbon(const std::vector<Vec3>& points, float startWidth, float endWidth, Vec3 eye, MeshData& out);

}  // namespace fc::render
