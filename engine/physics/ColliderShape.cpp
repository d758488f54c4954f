#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <list>

#include "engine/physics/BulletMath.h"

namespace fc {

namespace {

constexpr float kMinSize = 1e-4f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A box whose half extents can be set again.
class SizedBox final : public btBoxShape {
public:
    explicit SizedBox(const btVector3& half) : btBoxShape(half) {}
    void Resize(const btVector3& half) {
        setMargin(CONVEX_DISTANCE_MARGIN);
        setSafeMargin(half);
        btScalar m = getMargin();
        m_implicitShapeDimensions = half - btVector3(m, m, m);
    }
};

// A y-axis capsule whose radius and straight part can be set again.
class SizedCapsule final : public btCapsuleShape {
public:
    SizedCapsule(btScalar radius, btScalar halfStraight) : btCapsuleShape(radius, 2 * halfStraight) {}
    void Resize(btScalar radius, btScalar halfStraight) {
        m_implicitShapeDimensions.setValue(radius, halfStraight, radius);
        m_collisionMargin = radius;
    }
};

// The triangles as Bullet reads them; out-of-range indices are left out.
void MeshArrays(const ShapeDesc& desc, std::vector<float>& vertices, std::vector<int>& indices) {
    if (desc.positions)
        for (Vec3 p : *desc.positions) vertices.insert(vertices.end(), {p.x, p.y, p.z});
    if (desc.indices && desc.positions)
        for (size_t i = 0; i + 2 < desc.indices->size(); i += 3) {
            uint32_t a = (*desc.indices)[i], b = (*desc.indices)[i + 1], c = (*desc.indices)[i + 2];
            size_t n = desc.positions->size();
            if (a < n && b < n && c < n) indices.insert(indices.end(), {int(a), int(b), int(c)});
        }
    if (indices.empty()) {  // an empty mesh still needs one (degenerate) triangle for Bullet
        vertices.assign(9, 0.0f);
        indices = {0, 1, 2};
    }
}

// About what a tree holds: its vertices and indices, and Bullet's quantized nodes (two of 16
// bytes a triangle, with room to spare).
size_t TreeBytes(const MeshTree& t) {
    return t.vertices.size() * sizeof(float) + t.indices.size() * sizeof(int) + t.indices.size() / 3 * 48;
}

// Building a collision tree is most of a level load's work; the ground of a level that comes
// back is the same mesh, so the latest trees are kept, found again by their exact triangles.
// They are kept by size, not by count, so every level of a long cycle comes back to its tree.
std::shared_ptr<const MeshTree> MeshTreeFor(const ShapeDesc& desc, int64_t& creations) {
    constexpr size_t kKeptBytes = size_t(16) << 20;  // a level's ground is a few hundred kilobytes
    static std::list<std::shared_ptr<const MeshTree>> recent;
    std::vector<float> vertices;
    std::vector<int> indices;
    MeshArrays(desc, vertices, indices);
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if ((*it)->indices == indices && (*it)->vertices == vertices) {
            recent.splice(recent.begin(), recent, it);
            return recent.front();
        }
    auto made = std::make_shared<MeshTree>();
    made->vertices = std::move(vertices);
    made->indices = std::move(indices);
    made->array = std::make_unique<btTriangleIndexVertexArray>(int(made->indices.size() / 3), made->indices.data(),
                                                               int(3 * sizeof(int)), int(made->vertices.size() / 3),
                                                               made->vertices.data(), int(3 * sizeof(float)));
    made->tree = std::make_unique<btBvhTriangleMeshShape>(made->array.get(), true);
    creations += 2;
    recent.push_front(made);
    size_t bytes = 0;
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        bytes += TreeBytes(**it);
        if (bytes > kKeptBytes && it != recent.begin()) {  // the newest always stays
            recent.erase(it, recent.end());
            break;
        }
    }
    return made;
}

}  // namespace

MeshTree::~MeshTree() = default;

std::shared_ptr<const MeshTree> ColliderShape::KeepTree(const ShapeDesc& desc) {
    int64_t creations = 0;
    return MeshTreeFor(desc, creations);
}

ColliderShape::ColliderShape(const ShapeDesc& desc, Vec3 scale, int64_t& creations) : _desc(desc), _scale(scale) {
    _desc.positions = nullptr;
    _desc.indices = nullptr;
    switch (desc.kind) {
        case ShapeKind::Box: _shape = new SizedBox(btVector3(0.5f, 0.5f, 0.5f)); break;
        case ShapeKind::Sphere: _shape = new btSphereShape(0.5f); break;
        case ShapeKind::Capsule: _shape = new SizedCapsule(0.5f, 0.5f); break;
        case ShapeKind::Mesh: {
            _meshTree = MeshTreeFor(desc, creations);
            _shape = new btScaledBvhTriangleMeshShape(_meshTree->tree.get(), btVector3(1, 1, 1));
            break;
        }
    }
    ++creations;
    Apply();
}

ColliderShape::~ColliderShape() { delete _shape; }

bool ColliderShape::Resize(const ShapeDesc& desc, Vec3 scale) {
    bool same = desc.centre == _desc.centre && desc.size == _desc.size && desc.radius == _desc.radius &&
                desc.height == _desc.height && scale == _scale;
    if (same) return false;
    _desc.centre = desc.centre;
    _desc.size = desc.size;
    _desc.radius = desc.radius;
    _desc.height = desc.height;
    _scale = scale;
    Apply();
    return true;
}

void ColliderShape::Apply() {
    Vec3 s = Abs(_scale);
    switch (_desc.kind) {
        case ShapeKind::Box: {
            Vec3 half = Scale(Abs(_desc.size), s) * 0.5f;
            static_cast<SizedBox*>(_shape)->Resize(
                btVector3(std::max(half.x, kMinSize), std::max(half.y, kMinSize), std::max(half.z, kMinSize)));
            break;
        }
        case ShapeKind::Sphere: {
            float r = std::fabs(_desc.radius) * std::max({s.x, s.y, s.z});
            static_cast<btSphereShape*>(_shape)->setUnscaledRadius(std::max(r, kMinSize));
            break;
        }
        case ShapeKind::Capsule: {
            // The game's height spans both caps; the capsule is never shorter than a sphere.
            float r = std::max(std::fabs(_desc.radius) * std::max(s.x, s.z), kMinSize);
            float straight = std::max(std::fabs(_desc.height) * s.y * 0.5f - r, 0.0f);
            static_cast<SizedCapsule*>(_shape)->Resize(r, straight);
            break;
        }
        case ShapeKind::Mesh: _shape->setLocalScaling(ToBt(_scale)); break;
    }
}

float ColliderShape::ThinHalfExtent() const {
    Vec3 s = Abs(_scale);
    switch (_desc.kind) {
        case ShapeKind::Box: {
            Vec3 half = Scale(Abs(_desc.size), s) * 0.5f;
            return std::min({half.x, half.y, half.z});
        }
        case ShapeKind::Sphere: return std::fabs(_desc.radius) * std::max({s.x, s.y, s.z});
        case ShapeKind::Capsule: return std::fabs(_desc.radius) * std::max(s.x, s.z);
        case ShapeKind::Mesh: return 0;
    }
    return 0;
}

}  // namespace fc
