#pragma once
// One channel of a spline mesh: a cross-section mesh with the scale, offset, clip range and repeat
// count it is extruded with. Every change bumps the channel's revision, so the mesh knows when
// to build again.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/MeshData.h"
#include "engine/spline/SplineExtruder.h"

namespace fc {

class FieldVisitor;

class SplineMeshChannel {
public:
    SplineMeshChannel() = default;
    explicit SplineMeshChannel(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) {
        _name = std::move(name);
        Changed();
    }

    // The cross-section: a mesh set in code, else the built-in mesh named in the data.
    const std::string& MeshName() const { return _mesh; }
    void SetMeshName(std::string name) {
        _mesh = std::move(name);
        Changed();
    }
    void SetMesh(std::shared_ptr<const MeshData> mesh) {
        _customMesh = std::move(mesh);
        Changed();
    }
    // Null when the channel has no cross-section.
    const MeshData* CrossSection() const;

    Vec3 MinScale() const { return _settings.minScale; }
    void SetMinScale(Vec3 s) {
        _settings.minScale = s;
        Changed();
    }
    Vec2 MinOffset() const { return _settings.minOffset; }
    void SetMinOffset(Vec2 o) {
        _settings.minOffset = o;
        Changed();
    }
    float ClipFrom() const { return _settings.clipFrom; }
    float ClipTo() const { return _settings.clipTo; }
    void SetClipRange(float from, float to);
    bool AutoCount() const { return _settings.autoCount; }
    void SetAutoCount(bool on) {
        _settings.autoCount = on;
        Changed();
    }
    int Count() const { return _settings.count; }
    void SetCount(int n) {
        _settings.count = n;
        Changed();
    }
    const ExtrusionSettings& Settings() const { return _settings; }

    // Every setting, the name included, onto `other`.
    void CopySettingsTo(SplineMeshChannel& other) const;

    uint64_t Revision() const { return _revision; }
    // Saved as "name", "mesh", "minScale", "minOffset", "clipFrom", "clipTo", "autoCount", "count".
    void Fields(FieldVisitor& v);

private:
    void Changed() { _revision = NextRevision(); }
    static uint64_t NextRevision();

    std::string _name;
    std::string _mesh;
    std::shared_ptr<const MeshData> _customMesh;
    ExtrusionSettings _settings;
    uint64_t _revision = NextRevision();
};

}  // namespace fc
