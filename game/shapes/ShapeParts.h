#pragma once
// The simple parts the game's shapes are built from, each in one colour written into the
// vertices: a course element's shape (in its own folder) is a few of these.
#include <vector>

#include "engine/base/MeshData.h"

namespace Shapes {

// Appends `part` scaled, turned and moved, in one colour.
void Put(fc::MeshData& out, const fc::MeshData& part, fc::Vec3 position, fc::Vec3 scale, fc::Quat rotation,
         fc::Color c);
// A box of `size` around `centre`.
void Box(fc::MeshData& out, fc::Vec3 centre, fc::Vec3 size, fc::Color c, fc::Quat r = fc::Quat::Identity());
// A cylinder whose axis runs along `axis` (unit), `length` long, `diameter` across.
void Rod(fc::MeshData& out, fc::Vec3 centre, fc::Vec3 axis, float length, float diameter, fc::Color c);
// A flat outline in the xy plane (counter-clockwise seen from -z, convex), extruded along z.
void Prism(fc::MeshData& out, const std::vector<fc::Vec2>& outline, float z0, float z1, fc::Color face, fc::Color side);

}  // namespace Shapes
