#pragma once
// Extrudes an ordered list of channels along a spline into one mesh in this object's own space,
// handed to a mesh renderer on the same object and to anyone listening (the ground collider).
// The mesh is built again whenever the spline, its pose, the list or a channel changed.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplineExtruder.h"
#include "engine/spline/SplineMeshChannel.h"

namespace fc {

class SplineMesh final : public Component {
    FC_COMPONENT(SplineMesh)
public:
    // The spline set here, else the first one on this object or its ancestors.
    SplineComponent* GetSpline() const;
    void SetSpline(SplineComponent* spline) { _spline = spline; }

    int ChannelCount() const { return static_cast<int>(_channels.size()); }
    // Null outside the list. Channels stay where they are in memory while others are added or
    // removed, so a pointer lasts until its own channel is removed.
    SplineMeshChannel* GetChannel(int index) const;
    SplineMeshChannel& AddChannel(std::string name);
    // An index outside the list does nothing.
    void RemoveChannel(int index);
    // Copies every setting of channel `from` onto channel `to`; indices outside do nothing.
    void CopyChannel(int from, int to);

    // The mesh as of the last build, and a build first if anything changed.
    const MeshData& Mesh();
    // Builds now, changed or not.
    void Rebuild();
    // The mesh worked out ahead, on a level built before its load, which its first build takes
    // over when nothing changed by then; null when it cannot be (that build will say why).
    const MeshData* PrepareMesh();
    uint64_t MeshVersion() const { return _meshVersion; }
    // Raised after every build.
    Callbacks<> MeshChanged;

    void Fields(FieldVisitor& v) override;
    void OnFirstFrame() override { Refresh(); }
    void OnFrame() override { Refresh(); }
    void OnEditorValidate() override { Refresh(); }
    void OnPrepare() override { PrepareMesh(); }
    // While a level is edited no frame runs: the editor's view keeps the strip current.
    void OnEditorDraw(Gizmos&) override { Refresh(); }

private:
    void Refresh();
    uint64_t Signature() const;
    void ExtrudeChannel(const Spline& spline, const SplineMeshChannel& channel, MeshData& out) const;
    void WarnCapped(const Spline& spline, const SplineMeshChannel& channel, const ExtrusionResult& r) const;
    void ToOwnSpace(MeshData& mesh) const;

    Ref<SplineComponent> _spline;
    mutable Ref<SplineComponent> _found;  // the spline found up the tree, as of _foundAt
    mutable uint64_t _foundAt = 0;
    std::vector<std::unique_ptr<SplineMeshChannel>> _channels;
    uint64_t _listRevision = 1;
    uint64_t _builtSignature = 0;
    uint64_t _meshVersion = 0;
    MeshData _mesh;
    uint64_t _preparedSignature = 0;  // 0: nothing prepared
    MeshData _prepared;
};

}  // namespace fc
