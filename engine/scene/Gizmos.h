#pragma once
// Debug shapes that components draw in their editor drawing step.
#include <vector>

#include "engine/base/Math.h"

namespace fc {

class Gizmos {
public:
    struct Shape {
        enum Kind { Line, WireSphere, Sphere, WireCube, Cube } kind;
        Vec3 a, b;  // line ends, or centre and size
        float radius = 0;
        Color color;
    };
    Color color = Color::White();
    void DrawLine(Vec3 from, Vec3 to) { shapes.push_back({Shape::Line, from, to, 0, color}); }
    void DrawWireSphere(Vec3 c, float r) { shapes.push_back({Shape::WireSphere, c, {}, r, color}); }
    void DrawSphere(Vec3 c, float r) { shapes.push_back({Shape::Sphere, c, {}, r, color}); }
    void DrawWireCube(Vec3 c, Vec3 size) { shapes.push_back({Shape::WireCube, c, size, 0, color}); }
    void DrawCube(Vec3 c, Vec3 size) { shapes.push_back({Shape::Cube, c, size, 0, color}); }
    std::vector<Shape> shapes;
};

}  // namespace fc
