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
        Mat4 matrix;  // local space of the shape to world space
    };
    Color color = Color::White();
    // Shapes drawn from now on are placed by this matrix (a component's local-to-world).
    Mat4 matrix;
    void DrawLine(Vec3 from, Vec3 to) { shapes.push_back({Shape::Line, from, to, 0, color, matrix}); }
    void DrawWireSphere(Vec3 c, float r) { shapes.push_back({Shape::WireSphere, c, {}, r, color, matrix}); }
    void DrawSphere(Vec3 c, float r) { shapes.push_back({Shape::Sphere, c, {}, r, color, matrix}); }
    void DrawWireCube(Vec3 c, Vec3 size) { shapes.push_back({Shape::WireCube, c, size, 0, color, matrix}); }
    void DrawCube(Vec3 c, Vec3 size) { shapes.push_back({Shape::Cube, c, size, 0, color, matrix}); }
    std::vector<Shape> shapes;
};

}  // namespace fc
