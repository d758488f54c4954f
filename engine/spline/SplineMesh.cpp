#include "engine/spline/SplineMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(SplineMesh);

namespace {

// The channel list as a saved list field.
class ChannelListAccess final : public ListAccess {
public:
    explicit ChannelListAccess(std::vector<std::unique_ptr<SplineMeshChannel>>& list) : _list(list) {}
    size_t Size() const override { return _list.size(); }
    // Existing channels keep their objects and addresses. New slots are filled at once because
    // VisitElement dereferences them.
    void Resize(size_t n) override {
        size_t old = _list.size();
        _list.resize(n);
        for (size_t i = old; i < n; ++i) _list[i] = std::make_unique<SplineMeshChannel>();
    }
    void VisitElement(FieldVisitor& v, size_t i) override { v.Field(nullptr, *_list[i]); }

private:
    std::vector<std::unique_ptr<SplineMeshChannel>>& _list;
};

// The result depends on the order of the calls, so the same values mixed in another order normally
// give another hash.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Hashes the raw bits of the three floats, so even the smallest change of a coordinate counts.
uint64_t Mix(uint64_t h, Vec3 v) {
    uint32_t bits[3];
    std::memcpy(bits, &v, sizeof bits);
    for (uint32_t b : bits) h = Mix(h, b);
    return h;
}

}  // namespace

SplineComponent* SplineMesh::GetSpline() const {
    if (SplineComponent* s = _spline.Get()) return s;
    // Asked every frame: the walk up the parents runs again only when the tree changed.
    if (uint64_t now = SceneObject::StructureRevision(); now != _foundAt) {
        _found = GetComponentInParent<SplineComponent>();
        // Stored even when the search found nothing, so an object without a spline does not walk
        // the tree again until the structure changes.
        _foundAt = now;
    }
    return _found.Get();
}

SplineMeshChannel* SplineMesh::GetChannel(int index) const {
    if (index < 0 || index >= ChannelCount()) return nullptr;
    return _channels[static_cast<size_t>(index)].get();
}

SplineMeshChannel& SplineMesh::AddChannel(std::string name) {
    _channels.push_back(std::make_unique<SplineMeshChannel>(std::move(name)));
    ++_listRevision;
    return *_channels.back();
}

void SplineMesh::RemoveChannel(int index) {
    if (index < 0 || index >= ChannelCount()) return;
    _channels.erase(_channels.begin() + index);
    ++_listRevision;
}

// The list revision stays as it is: the target channel takes a new revision, which Signature also
// reads.
void SplineMesh::CopyChannel(int from, int to) {
    SplineMeshChannel* a = GetChannel(from);
    SplineMeshChannel* b = GetChannel(to);
    if (a && b) a->CopySettingsTo(*b);
}

// The object's own pose is included because the vertices are stored relative to it: moving the
// object while the spline stays put changes every local coordinate.
uint64_t SplineMesh::Signature() const {
    uint64_t h = Mix(0, _listRevision);
    for (const auto& c : _channels) h = Mix(h, c->Revision());
    if (const SplineComponent* s = GetSpline()) {
        // The spline's identity goes in beside its revision, so switching to another spline counts
        // even if both have the same revision.
        Handle id = s->GetHandle();
        h = Mix(Mix(h, id.index), id.generation);
        h = Mix(h, s->WorldSpline().Revision());
    }
    const Transform& t = GetTransform();
    Quat r = t.Rotation();
    h = Mix(Mix(Mix(h, t.Position()), Vec3{r.x, r.y, r.z}), t.LossyScale());
    return Mix(h, Vec3{r.w, 0, 0});
}

void SplineMesh::Refresh() {
    if (Signature() != _builtSignature) Rebuild();
}

const MeshData& SplineMesh::Mesh() {
    Refresh();
    return _mesh;
}

// A channel without a mesh adds nothing, and the remaining channels are still built.
void SplineMesh::ExtrudeChannel(const Spline& spline, const SplineMeshChannel& channel, MeshData& out) const {
    const MeshData* piece = channel.CrossSection();
    if (!piece) {
        Log::Main().Warning(
            Format("[SplineMesh] {0}: channel \"{1}\" has no cross-section mesh, skipped", {Name(), channel.Name()}));
        return;
    }
    ExtrusionResult result = SplineExtruder::ExtrudeMesh(spline, *piece, channel.Settings(), out);
    if (result.Capped()) WarnCapped(spline, channel, result);
}

// Neighbours are the points before and after in the list. For points at x = 0, 10, 5000 and 20 the
// nearest distances are 10, 10, 4980 and 4980; the strict comparison keeps the first of equals, so
// point 2 is named.
void SplineMesh::WarnCapped(const Spline& spline, const SplineMeshChannel& channel, const ExtrusionResult& r) const {
    // Almost always one point typed far out: name the one farthest from its nearest neighbour.
    int suspect = 0;
    float farthest = 0;
    const int n = spline.PointCount();
    for (int i = 0; i < n; ++i) {
        float nearest = std::numeric_limits<float>::max();
        if (i > 0) nearest = std::min(nearest, Distance(spline.GetPoint(i).position, spline.GetPoint(i - 1).position));
        if (i + 1 < n)
            nearest = std::min(nearest, Distance(spline.GetPoint(i).position, spline.GetPoint(i + 1).position));
        // A lone point has no neighbour and would otherwise report the largest float as its
        // distance.
        if (n > 1 && nearest > farthest) {
            farthest = nearest;
            suspect = i;
        }
    }
    const SplineComponent* owner = GetSpline();
    const Scene* scene = GetSceneObject().GetScene();
    // The wanted count is held to 9e18 before the cast, because a larger double does not fit a
    // long long.
    Log::Main().Warning(Format(
        "[SplineMesh] {0}: channel \"{1}\" would need {2} vertices, more than the {3} one strip may have, and is "
        "cut short. Point {4} of the spline lies {5} m from its nearest neighbour{6}: check points/{4} of the "
        "SplineComponent on '{7}'",
        {Name(), channel.Name(), std::to_string(static_cast<long long>(std::min(r.wantedVertices, 9e18))),
         std::to_string(static_cast<long long>(ExtrusionResult::kMaxStripVertices)), std::to_string(suspect),
         std::to_string(static_cast<long long>(farthest)),
         scene ? " in scenes/" + scene->Name() + ".json" : std::string(),
         owner ? owner->GetSceneObject().Name() : std::string("?")}));
}

// Undoes the transforms one level at a time, since a rotated child under an unevenly scaled parent
// is sheared and no single scale can undo that. With a parent at x = 10 scaled by 2 and an
// unscaled child at x = 1, world x 16 becomes 3, then 2.
void SplineMesh::ToOwnSpace(MeshData& mesh) const {
    // The way down from the root to this object, gathered once instead of walked per vertex.
    struct Step {
        Quat inverse;
        Vec3 position, inverseScale;
    };
    // An axis scaled to zero cannot be undone, so its coordinate becomes 0 instead of infinity.
    auto safe = [](float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; };
    std::vector<Step> down;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        Vec3 s = t->LocalScale();
        down.push_back({t->LocalRotation().Inverse(), t->LocalPosition(), {safe(s.x), safe(s.y), safe(s.z)}});
    }
    // Collected from this object upwards, but a world position has to be undone from the root
    // down.
    std::reverse(down.begin(), down.end());
    for (Vec3& p : mesh.positions)
        for (const Step& step : down) {
            Vec3 r = step.inverse * (p - step.position);
            p = {r.x * step.inverseScale.x, r.y * step.inverseScale.y, r.z * step.inverseScale.z};
        }
    Quat toOwn = GetTransform().Rotation().Inverse();
    for (Vec3& n : mesh.normals) n = (toOwn * n).Normalized();
}

const MeshData* SplineMesh::PrepareMesh() {
    if (_preparedSignature != 0) return &_prepared;
    const SplineComponent* s = GetSpline();
    if (!s) return nullptr;
    const uint64_t signature = Signature();
    const Spline& spline = s->WorldSpline();
    MeshData mesh;
    for (const auto& c : _channels) {
        const MeshData* piece = c->CrossSection();
        if (!piece || SplineExtruder::ExtrudeMesh(spline, *piece, c->Settings(), mesh).Capped()) return nullptr;
    }
    ToOwnSpace(mesh);
    _prepared = std::move(mesh);
    _preparedSignature = signature;
    return &_prepared;
}

void SplineMesh::Rebuild() {
    _builtSignature = Signature();
    _mesh.Clear();
    if (_preparedSignature != 0 && _preparedSignature == _builtSignature) {
        _mesh = std::move(_prepared);
    } else if (const SplineComponent* s = GetSpline()) {
        const Spline& spline = s->WorldSpline();
        for (const auto& c : _channels) ExtrudeChannel(spline, *c, _mesh);
        ToOwnSpace(_mesh);
    } else {
        Log::Main().Warning(Format("[SplineMesh] {0}: no spline to follow, mesh left empty", {Name()}));
    }
    _preparedSignature = 0;
    _prepared = MeshData();
    ++_meshVersion;
    if (MeshRenderer* r = GetComponent<MeshRenderer>()) r->SetMesh(_mesh);
    MeshChanged.Raise();
}

void SplineMesh::Fields(FieldVisitor& v) {
    v.Field("spline", _spline);
    ChannelListAccess channels(_channels);
    v.ListValue("channels", channels);
    // Loading can resize the list without going through AddChannel or RemoveChannel, so the change
    // is marked here.
    if (v.IsReading()) ++_listRevision;
}

}  // namespace fc
