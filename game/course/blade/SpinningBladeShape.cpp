// The spinning blade's shape, "Spinning Blade": a steel hub on a short post with two flat blades
// out to either side, 3.4 m tip to tip, lying at fruit height so it cuts through the crowd.
#include "engine/base/MeshData.h"
#include "game/shapes/ShapeParts.h"

namespace Level::Obstacles {

namespace {
using fc::Color;
using fc::MeshData;
using fc::Quat;
using fc::Vec3;

const Color kSteel{0.8f, 0.82f, 0.86f, 1};
const Color kEdge{0.96f, 0.97f, 1, 1};
const Color kHub{0.85f, 0.2f, 0.15f, 1};
const Color kPost{0.3f, 0.32f, 0.36f, 1};

MeshData BladeMesh() {
    MeshData m;
    const float y = 0.5f;
    Shapes::Rod(m, {0, y * 0.5f, 0}, Vec3::Up(), y, 0.3f, kPost);
    Shapes::Rod(m, {0, y, 0}, Vec3::Up(), 0.22f, 0.6f, kHub);
    for (float side : {-1.0f, 1.0f}) {
        Shapes::Box(m, {side * 0.95f, y, 0}, {1.5f, 0.05f, 0.42f}, kSteel);
        // The cutting edge leads the turn; the tip narrows.
        Shapes::Box(m, {side * 0.95f, y, -side * 0.23f}, {1.5f, 0.04f, 0.06f}, kEdge);
        Shapes::Box(m, {side * 1.55f, y, 0}, {0.3f, 0.05f, 0.3f}, kSteel, Quat::Euler(0, 45, 0));
    }
    return m;
}

const bool kRegistered [[maybe_unused]] = MeshData::RegisterNamed("Spinning Blade", BladeMesh);
}  // namespace

}  // namespace Level::Obstacles
