/*
 * Casts rays against scene objects, by their triangles or box, and against a horizontal plane.
 * Picking moves the world ray into each active object's local space, tests the mesh and then,
 * failing that, the box collider, and keeps the smallest ray parameter. The ray helpers return
 * that parameter, with a negative number for a miss, so hits on different objects compare
 * directly.
 */
#include "editor/ScenePicking.h"

#include <cmath>
#include <limits>

#include "engine/base/MeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace fc::editor {

namespace {

// Slab test in the box's space; the nearest t >= 0, or a negative number for a miss.
float RayBox(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi) {
    // Starting at 0 drops what lies behind the origin, and an origin inside the box gives 0. With
    // the origin at z = -5, direction +z and a box from -1 to 1, the z slab gives 4 and 6, so the
    // result is 4.
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z},
                his[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // Dividing by a zero component would spoil the interval. A ray parallel to this pair of
        // faces misses if it starts outside them; otherwise the axis sets no limit.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < los[i] || os[i] > his[i]) return -1;
            continue;
        }
        float t1 = (los[i] - os[i]) / ds[i], t2 = (his[i] - os[i]) / ds[i];
        // A negative direction component meets the far face first, so the two are put in order.
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    return tmin;
}

// Möller-Trumbore test: `u` and `v` are the hit's weights along the edges from `a`. The
// determinant may have either sign, so both sides of a triangle can be hit; near zero, the ray is
// parallel or the triangle has no area.
float RayTriangle(Vec3 o, Vec3 d, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = Cross(d, e2);
    float det = Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return -1;
    float inv = 1 / det;
    Vec3 s = o - a;
    float u = Dot(s, p) * inv;
    if (u < 0 || u > 1) return -1;
    Vec3 q = Cross(s, e1);
    float v = Dot(d, q) * inv;
    if (v < 0 || u + v > 1) return -1;
    float t = Dot(e2, q) * inv;
    return t >= 0 ? t : -1;
}

float RayMesh(Vec3 o, Vec3 d, const MeshData& mesh) {
    if (mesh.positions.empty()) return -1;
    Vec3 lo, hi;
    mesh.Bounds(lo, hi);
    // The bounding box spares the triangle loop for rays that miss the whole mesh.
    if (RayBox(o, d, lo, hi) < 0) return -1;
    float best = -1;
    // Leftover indices that make no full triangle are ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        float t = RayTriangle(o, d, mesh.positions[mesh.indices[i]], mesh.positions[mesh.indices[i + 1]],
                              mesh.positions[mesh.indices[i + 2]]);
        if (t >= 0 && (best < 0 || t < best)) best = t;
    }
    return best;
}

}  // namespace

PickHit PickObject(const Scene& scene, Vec3 origin, Vec3 direction) {
    PickHit best;
    float bestT = std::numeric_limits<float>::max();
    for (const auto& owned : scene.AllObjects()) {
        SceneObject& o = *owned;
        if (!o.ActiveInHierarchy() || o.IsDestroyPending()) continue;
        // The ray in the object's own space: t stays the same along it.
        Mat4 toLocal = o.GetTransform().LocalToWorld().InverseAffine();
        Vec3 lo = toLocal.MultiplyPoint(origin);
        // Must not be normalised: keeping its scaled length is what makes `t` comparable between
        // objects. In an object scaled by 2, a unit ray has local length 0.5, yet reaches the
        // surface at the same `t`.
        Vec3 ld = toLocal.MultiplyPoint(origin + direction) - lo;
        float t = -1;
        if (auto* r = o.GetComponent<MeshRenderer>(); r && r->Enabled())
            if (const MeshData* mesh = r->Mesh()) t = RayMesh(lo, ld, *mesh);
        // The collider counts only when no triangle was hit, so a mesh hit stands even if the box
        // is nearer.
        if (auto* box = o.GetComponent<BoxCollider>(); box && t < 0) {
            Vec3 h = box->Size() * 0.5f;
            t = RayBox(lo, ld, box->Centre() - h, box->Centre() + h);
        }
        // On a tie the object listed first wins. With no hit at all, the result keeps its null
        // object.
        if (t >= 0 && t < bestT) {
            bestT = t;
            best = {&o, t, origin + direction * t};
        }
    }
    return best;
}

// A mesh without positions falls through to the collider. `lo` and `hi` are left unwritten when
// this returns false.
bool LocalBounds(const SceneObject& o, Vec3& lo, Vec3& hi) {
    if (auto* r = o.GetComponent<MeshRenderer>(); r && r->Enabled())
        if (const MeshData* mesh = r->Mesh(); mesh && !mesh->positions.empty()) {
            mesh->Bounds(lo, hi);
            return true;
        }
    if (auto* box = o.GetComponent<BoxCollider>()) {
        Vec3 h = box->Size() * 0.5f;
        lo = box->Centre() - h;
        hi = box->Centre() + h;
        return true;
    }
    return false;
}

bool RayOnGround(Vec3 origin, Vec3 direction, float height, Vec3& point) {
    if (std::fabs(direction.y) < 1e-6f) return false;
    // From y = 10 with direction y = -0.5 and height 0, `t` is 20. A negative value means the
    // plane lies behind the origin.
    float t = (height - origin.y) / direction.y;
    if (t < 0) return false;
    point = origin + direction * t;
    return true;
}

}  // namespace fc::editor
