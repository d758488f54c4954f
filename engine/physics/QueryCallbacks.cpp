#include "engine/physics/QueryCallbacks.h"

#include <BulletCollision/CollisionDispatch/SphereTriangleDetector.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace fc {

// _first marks where this query's results begin, so handles already in the list are kept and do
// not count as duplicates.
OverlapCallback::OverlapCallback(const PhysicsWorld& world, const btCollisionObject& probe, uint32_t mask,
                                 QueryTriggers triggers, std::vector<ColliderHandle>& out)
    : _world(world), _probe(probe), _mask(mask), _triggers(triggers), _out(out), _first(out.size()) {}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && o != &_probe && _world.QueryAccepts(*o, _mask, _triggers);
}

// Bullet may pass the probe as either object, so the other one is picked by comparing addresses.
btScalar OverlapCallback::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                          const btCollisionObjectWrapper* b, int, int) {
    if (cp.getDistance() > kTouching) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == &_probe ? b->getCollisionObject() : a->getCollisionObject();
    ColliderHandle h = _world.HandleOf(*other);
    // One collider gives several contact points; list it once.
    if (std::find(_out.begin() + std::ptrdiff_t(_first), _out.end(), h) == _out.end()) {
        _out.push_back(h);
        ++_found;
    }
    return 0;
}

namespace {

// The mesh's triangles as the tree's leaves name them: float vertices, int indices, one part.
struct MeshArrays {
    const btStridingMeshInterface& mesh;
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
    explicit MeshArrays(const btStridingMeshInterface& m) : mesh(m) {
        mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                              faceCount, indexType, 0);
    }
    ~MeshArrays() { mesh.unLockReadOnlyVertexBase(0); }
    bool Readable() const { return vertexType == PHY_FLOAT && indexType == PHY_INTEGER; }
    // Triangle `t` in the mesh's scaled frame, computed as the contact query's callbacks do.
    void Triangle(int t, const btVector3& meshScaling, const btVector3& localScaling, btVector3 out[3]) const {
        const int* tri = reinterpret_cast<const int*>(indices + std::ptrdiff_t(t) * indexStride);
        for (int j = 0; j < 3; ++j) {
            const float* p = reinterpret_cast<const float*>(vertices + std::ptrdiff_t(tri[j]) * vertexStride);
            btVector3 v(p[0] * meshScaling.getX(), p[1] * meshScaling.getY(), p[2] * meshScaling.getZ());
            out[j] = v * localScaling;
        }
    }
};

// The sphere's surface comes within `threshold` of the triangle's plane from either side (the
// contact query's early out, in world space).
bool NearPlane(const btVector3 t[3], const btTransform& meshWorld, const btSphereShape& sphere,
               const btTransform& sphereWorld, btScalar threshold) {
    const btVector3 v0 = meshWorld * t[0], v1 = meshWorld * t[1], v2 = meshWorld * t[2];
    btVector3 n = (v1 - v0).cross(v2 - v0);
    n.normalize();
    for (int side = 0; side < 2; ++side) {
        const btVector3 local = sphere.localGetSupportingVertex(sphereWorld.getBasis().inverse() * n);
        const btVector3 world = sphereWorld * local;
        if (n.dot(v0) - n.dot(world) > threshold) return false;
        n *= -1;
    }
    return true;
}

}  // namespace

// The same steps as Bullet's convex-against-concave contact test (its query box, the tree's
// quantized walk, the box and plane tests per triangle, the sphere-triangle test and the touching
// distance), with the walk ending at the first triangle that touches.
bool SphereTouchesMesh(const btCollisionObject& meshObject, btSphereShape& sphere, const btTransform& sphereWorld,
                       btScalar breakingThreshold, int& triangle, bool& supported) {
    supported = false;
    const btCollisionShape* shape = meshObject.getCollisionShape();
    if (shape->getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    const auto& scaled = *static_cast<const btScaledBvhTriangleMeshShape*>(shape);
    auto* tree = const_cast<btBvhTriangleMeshShape*>(scaled.getChildShape());
    btOptimizedBvh* bvh = tree->getOptimizedBvh();
    const btStridingMeshInterface* meshInterface = tree->getMeshInterface();
    if (!tree->usesQuantizedAabbCompression() || !bvh || !bvh->isQuantized() || !meshInterface ||
        meshInterface->getNumSubParts() != 1)
        return false;
    MeshArrays arrays(*meshInterface);
    if (!arrays.Readable()) return false;
    supported = true;

    const btTransform& meshWorld = meshObject.getWorldTransform();
    btVector3 boxMin, boxMax;
    sphere.getAabb(meshWorld.inverse() * sphereWorld, boxMin, boxMax);
    const btScalar grow = scaled.getMargin();
    boxMin -= btVector3(grow, grow, grow);
    boxMax += btVector3(grow, grow, grow);
    // The tree holds the unscaled mesh.
    const btVector3& scaling = scaled.getLocalScaling();
    const btVector3 inverse(1.f / scaling.getX(), 1.f / scaling.getY(), 1.f / scaling.getZ());
    btVector3 treeMin, treeMax;
    for (int i = 0; i < 3; ++i) {
        treeMin[i] = scaling[i] >= 0. ? boxMin[i] * inverse[i] : boxMax[i] * inverse[i];
        treeMax[i] = scaling[i] <= 0. ? boxMin[i] * inverse[i] : boxMax[i] * inverse[i];
    }
    unsigned short queryMin[3], queryMax[3];
    bvh->quantizeWithClamp(queryMin, treeMin, 0);
    bvh->quantizeWithClamp(queryMax, treeMax, 1);

    const btVector3 centre = meshWorld.inverseTimes(sphereWorld).getOrigin();
    const btVector3 meshScaling = meshInterface->getScaling();
    // One triangle as the contact test decides it.
    auto touches = [&](int index) {
        btVector3 t[3];
        arrays.Triangle(index, meshScaling, scaling, t);
        if (!TestTriangleAgainstAabb2(t, boxMin, boxMax) ||
            !NearPlane(t, meshWorld, sphere, sphereWorld, breakingThreshold))
            return false;
        btTriangleShape shape(t[0], t[1], t[2]);
        shape.setMargin(scaled.getMargin());
        SphereTriangleDetector detector(&sphere, &shape, breakingThreshold);
        btVector3 point, normal;
        btScalar depth = 0, timeOfImpact = 1;
        return detector.collide(centre, point, normal, depth, timeOfImpact, breakingThreshold) &&
               depth <= OverlapCallback::kTouching;
    };
    // A triangle inside the query box is one the walk would reach: trying it first changes no answer.
    if (triangle >= 0 && triangle < arrays.faceCount && touches(triangle)) return true;
    const QuantizedNodeArray& nodes = bvh->getQuantizedNodeArray();
    const int end = nodes.size() == 0 ? 0 : nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool overlap = testQuantizedAabbAgainstQuantizedAabb(queryMin, queryMax, node.m_quantizedAabbMin,
                                                                   node.m_quantizedAabbMax) != 0;
        const bool leaf = node.isLeafNode();
        if (leaf && overlap && node.getTriangleIndex() < arrays.faceCount && touches(node.getTriangleIndex())) {
            triangle = node.getTriangleIndex();
            return true;
        }
        i += overlap || leaf ? 1 : node.getEscapeIndex();
    }
    return false;
}

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && _world.QueryAccepts(*o, _mask, _triggers);
}

}  // namespace fc
