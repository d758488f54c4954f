/*
 * Holds the settings of one channel and gives it a new revision whenever they are set, copied or
 * loaded, which is how the owning mesh learns that it has to build again.
 */
#include "engine/spline/SplineMeshChannel.h"

#include "engine/scene/FieldVisitor.h"

namespace fc {

uint64_t SplineMeshChannel::NextRevision() {
    // Unique across channels, so that swapping one channel for another also reads as a change.
    static uint64_t next = 0;
    return ++next;
}

const MeshData* SplineMeshChannel::CrossSection() const {
    if (_customMesh) return _customMesh.get();
    return _mesh.empty() ? nullptr : MeshData::Builtin(_mesh);
}

void SplineMeshChannel::SetClipRange(float from, float to) {
    _settings.clipFrom = from;
    _settings.clipTo = to;
    Changed();
}

void SplineMeshChannel::CopySettingsTo(SplineMeshChannel& other) const {
    // Copying onto itself changes nothing, so it must not cause a rebuild.
    if (&other == this) return;
    other._name = _name;
    other._mesh = _mesh;
    other._customMesh = _customMesh;
    other._settings = _settings;
    // The target draws a new number instead of taking over this channel's revision.
    other.Changed();
}

// A mesh set in code is not saved, and loading leaves it in place, where it still wins over the
// name.
void SplineMeshChannel::Fields(FieldVisitor& v) {
    v.Field("name", _name);
    v.Field("mesh", _mesh);
    v.Field("minScale", _settings.minScale);
    v.Field("minOffset", _settings.minOffset);
    v.Field("clipFrom", _settings.clipFrom);
    v.Field("clipTo", _settings.clipTo);
    v.Field("autoCount", _settings.autoCount);
    v.Field("count", _settings.count);
    if (v.IsReading()) Changed();
}

}  // namespace fc
