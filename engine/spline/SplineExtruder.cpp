/*
 * Bends meshes and sweeps outlines along a spline by sampling a frame (position, axes, size) at a
 * distance and placing vertices in it. Both entry points turn the clip fractions into an ascending
 * distance range, return an empty result when there is nothing to build, work out how much fits
 * under the vertex cap, then append to the caller's mesh. ExtrudeMesh lays copies of a piece end
 * to end, while ExtrudeProfile joins rings of an outline. The returned counts tell the caller
 * whether the strip was cut.
 */
#include "engine/spline/SplineExtruder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace fc {

namespace {

// Local piece coordinates (across, up, along) to a place on the curve.
struct Frame {
    Vec3 position, right, up, forward;
    float size = 1;
};

Frame FrameAt(const Spline& spline, float distance) {
    SplineSample s = spline.SampleAtDistance(distance);
    return {s.position, s.Right(), s.up, s.tangent, s.size};
}

void ZBounds(const MeshData& piece, float& minZ, float& maxZ) {
    minZ = maxZ = piece.positions.empty() ? 0.0f : piece.positions[0].z;
    for (Vec3 p : piece.positions) {
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
}

// With autoCount, a clip length of 10 and a piece length of 3 give round(3.33) = 3 copies, which
// the caller stretches to close the gap. A 24-vertex piece fits floor(65536 / 24) = 2730 times, so
// a count of 5000 wants 120000 vertices and draws 65520.
int CopyCount(const ExtrusionSettings& s, float clipLength, float pieceLength, size_t pieceVertices,
              ExtrusionResult& result) {
    double wanted = 1;
    if (!s.autoCount)
        wanted = std::max(1, s.count);
    else if (pieceLength > 1e-6f)
        wanted = std::max(1.0, std::round(static_cast<double>(clipLength) / pieceLength));
    const double perCopy = static_cast<double>(std::max<size_t>(1, pieceVertices));
    // At least one copy is kept, so a single piece larger than the cap is still drawn whole.
    const double most = std::max(1.0, std::floor(ExtrusionResult::kMaxStripVertices / perCopy));
    // An infinite count becomes a large finite one, which keeps the recorded total finite. The min
    // below brings it within the cap before the cast to int.
    if (!(wanted <= most)) wanted = std::isfinite(wanted) ? wanted : 1e18;
    result.wantedVertices = wanted * perCopy;
    int copies = static_cast<int>(std::min(wanted, most));
    result.drawnVertices = copies * perCopy;
    return copies;
}

// One bent copy of the piece: each vertex placed in the frame of its depth.
void AppendCopy(const MeshData& piece, const ExtrusionSettings& s, const std::vector<Frame>& frames,
                const std::vector<uint32_t>& slot, float stretch, MeshData& out) {
    // Normals and UVs are used only when there is one per position; otherwise the vertex gets the
    // up vector or a zero UV.
    bool hasNormals = piece.normals.size() == piece.positions.size();
    bool hasUvs = piece.uvs.size() == piece.positions.size();
    auto inv = [](float c, float sc) { return std::fabs(sc) > 1e-6f ? c / sc : 0.0f; };
    // The output may already hold other strips, so the piece's indices are shifted past them.
    uint32_t base = static_cast<uint32_t>(out.positions.size());
    for (size_t i = 0; i < piece.positions.size(); ++i) {
        const Frame& f = frames[slot[i]];
        Vec3 v = piece.positions[i];
        // The point size scales the piece but not its offset. The vertex's z is not used here,
        // since it already chose the frame.
        float sx = s.minScale.x * f.size, sy = s.minScale.y * f.size;
        Vec3 p = f.position + f.right * (v.x * sx + s.minOffset.x) + f.up * (v.y * sy + s.minOffset.y);
        Vec3 n = Vec3::Up();
        if (hasNormals) {
            // Normals take the inverse of the scale so they stay perpendicular to the surface.
            Vec3 ln = piece.normals[i];
            n = (f.right * inv(ln.x, sx) + f.up * inv(ln.y, sy) + f.forward * inv(ln.z, stretch)).Normalized();
        }
        out.AddVertex(p, n, hasUvs ? piece.uvs[i] : Vec2{});
    }
    // One negative scale mirrors the piece and turns its triangles inside out, so their order is
    // swapped. Two negatives amount to a half turn and need no swap.
    bool mirrored = s.minScale.x * s.minScale.y < 0;
    for (size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
        uint32_t a = base + piece.indices[t], b = base + piece.indices[t + 1], c = base + piece.indices[t + 2];
        if (mirrored) std::swap(b, c);
        out.AddTriangle(a, b, c);
    }
}

// Swaps two corners when the triangle would face against the given normal, so callers need not
// track the winding themselves.
void AddOriented(MeshData& out, uint32_t a, uint32_t b, uint32_t c, Vec3 normal) {
    Vec3 pa = out.positions[a], pb = out.positions[b], pc = out.positions[c];
    if (Dot(Cross(pb - pa, pc - pa), normal) < 0) std::swap(b, c);
    out.AddTriangle(a, b, c);
}

}  // namespace

void SplineExtruder::ClipDistances(const Spline& spline, const ExtrusionSettings& s, float& from, float& to) {
    from = spline.FractionToDistance(s.clipFrom);
    to = spline.FractionToDistance(s.clipTo);
    if (from > to) std::swap(from, to);
}

ExtrusionResult SplineExtruder::ExtrudeMesh(const Spline& spline, const MeshData& piece, const ExtrusionSettings& s,
                                            MeshData& out) {
    ExtrusionResult result;
    float d0, d1;
    ClipDistances(spline, s, d0, d1);
    float clipLength = d1 - d0;
    if (clipLength <= 1e-6f || piece.positions.empty()) return result;
    float minZ, maxZ;
    ZBounds(piece, minZ, maxZ);
    // A flat piece has no depth to divide by. With 1 in its place, its vertices all land at the
    // start of their copy.
    float depth = maxZ - minZ > 1e-6f ? maxZ - minZ : 1.0f;
    float scaleZ = s.minScale.z > 0 ? s.minScale.z : 1.0f;
    int copies = CopyCount(s, clipLength, depth * scaleZ, piece.positions.size(), result);
    float step = clipLength / static_cast<float>(copies);
    // Pieces have few distinct depths (a cube two): one curve frame per depth and copy.
    std::vector<float> depths;
    std::vector<uint32_t> slot(piece.positions.size());
    for (size_t i = 0; i < piece.positions.size(); ++i) {
        float z = piece.positions[i].z;
        auto it = std::find(depths.begin(), depths.end(), z);
        // For a new depth the search ends at the end of the list, which is the index that the push
        // below gives it.
        slot[i] = static_cast<uint32_t>(it - depths.begin());
        if (it == depths.end()) depths.push_back(z);
    }
    std::vector<Frame> frames(depths.size());
    out.positions.reserve(out.positions.size() + piece.positions.size() * copies);
    for (int k = 0; k < copies; ++k) {
        // On a clip range of 0 to 10 with 4 copies, step is 2.5. A cube from z -0.5 to 0.5 then
        // has its copy k = 1 running from 2.5 to 5, exactly where the next one begins.
        for (size_t j = 0; j < depths.size(); ++j)
            frames[j] = FrameAt(spline, d0 + (static_cast<float>(k) + (depths[j] - minZ) / depth) * step);
        AppendCopy(piece, s, frames, slot, step / depth, out);
    }
    return result;
}

ExtrusionResult SplineExtruder::ExtrudeProfile(const Spline& spline, std::span<const Vec2> profile, bool closed,
                                               const ExtrusionSettings& s, MeshData& out) {
    ExtrusionResult result;
    float d0, d1;
    ClipDistances(spline, s, d0, d1);
    // Four points make four edges when closed, the last one leading back to the first, and three
    // when open.
    size_t edges = profile.size() < 2 ? 0 : (closed ? profile.size() : profile.size() - 1);
    if (d1 - d0 <= 1e-6f || edges == 0) return result;
    // Rings at the table's samples inside the range, plus both ends.
    std::vector<float> inside;
    // Samples almost on an end are left out, since the ends get their own rings and the strip
    // between would be a sliver.
    for (float d : spline.Table().Distances())
        if (d > d0 + 1e-4f && d < d1 - 1e-4f) inside.push_back(d);
    const double perRing = 2.0 * static_cast<double>(edges);
    result.wantedVertices = (static_cast<double>(inside.size()) + 2) * perRing;
    // A closed four-edge profile uses 8 vertices per ring, so 8192 rings fit. The floor of 2 keeps
    // both ends.
    const size_t most = static_cast<size_t>(std::max(2.0, std::floor(ExtrusionResult::kMaxStripVertices / perRing)));
    std::vector<float> rings{d0};
    if (inside.size() + 2 <= most) {
        rings.insert(rings.end(), inside.begin(), inside.end());
    } else {
        // Picks evenly spread samples and leaves room for the two ends. With 10 samples and most =
        // 5, k runs from 1 to 3 and takes samples 2, 5 and 7.
        for (size_t k = 1; k + 1 < most; ++k) rings.push_back(inside[k * inside.size() / (most - 1)]);
    }
    rings.push_back(d1);
    result.drawnVertices = static_cast<double>(rings.size()) * perRing;
    float perimeter = 0;
    std::vector<float> edgeStart(edges + 1, 0);
    for (size_t e = 0; e < edges; ++e) {
        perimeter += (profile[(e + 1) % profile.size()] - profile[e]).Length();
        edgeStart[e + 1] = perimeter;
    }
    // Points that all coincide give no perimeter, and the division for the UVs below needs a
    // nonzero one.
    if (perimeter <= 0) perimeter = 1;
    // Each edge gets its own strip of vertices with its own normal, so corners between edges stay
    // sharp.
    for (size_t e = 0; e < edges; ++e) {
        Vec2 a = profile[e], b = profile[(e + 1) % profile.size()];
        Vec2 dir = b - a;
        uint32_t prevA = 0, prevB = 0;
        for (size_t r = 0; r < rings.size(); ++r) {
            Frame f = FrameAt(spline, rings[r]);
            float sx = s.minScale.x * f.size, sy = s.minScale.y * f.size;
            auto place = [&](Vec2 q) {
                return f.position + f.right * (q.x * sx + s.minOffset.x) + f.up * (q.y * sy + s.minOffset.y);
            };
            // The edge's left side (-dy, dx) under the inverse scale, which is (-dy sy, dx sx) up to length.
            Vec3 n = (f.right * (-dir.y * sy) + f.up * (dir.x * sx)).Normalized();
            // Across the strip the UV is a fraction of the perimeter; along it, the distance from
            // the clip start, so the texture does not stretch with length.
            float v = rings[r] - d0;
            uint32_t ia = out.AddVertex(place(a), n, {edgeStart[e] / perimeter, v});
            uint32_t ib = out.AddVertex(place(b), n, {edgeStart[e + 1] / perimeter, v});
            if (r > 0) {
                AddOriented(out, prevA, prevB, ib, n);
                AddOriented(out, prevA, ib, ia, n);
            }
            prevA = ia;
            prevB = ib;
        }
    }
    return result;
}

}  // namespace fc
