#pragma once
// Position, rotation and scale relative to the parent, and the ordered children.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace fc {

class Transform final : public Component {
    FC_COMPONENT(Transform)
public:
    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Changed();
    }
    void SetLocalRotation(Quat q) {
        _localRotation = q.Normalized();
        Changed();
    }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Changed();
    }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) {
        _localRotation = Quat::Euler(degrees);
        Changed();
    }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    // Undoes the world rotation alone; position and scale play no part, which suits directions but
    // not points.
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
    // The delta is along world axes: it is added to the world position without being rotated
    // first.
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());

    Transform* Parent() const { return _parent; }
    Transform* Root();
    // Keeps the world pose by default, as level designers expect when dragging in the hierarchy.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int i) const;
    // A reference to the live list, not a copy. Code that may add, remove or free children while
    // walking it must take a snapshot first, as World::BringToLife does.
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // Direct child by name; "a/b" walks down.
    Transform* Find(std::string_view path) const;

    void Fields(FieldVisitor& v) override;

private:
    friend class SceneObject;
    friend class World;
    friend class ObjectPool;
    friend class Scene;
    void Detach();
    // The pose or the parent changed: world poses worked out below here are out of date.
    void Changed() { _stamp = ++PoseClock(); }
    // The newest change on the way from here to the root.
    uint64_t NewestChange() const;
    static uint64_t& PoseClock() {
        static uint64_t clock = 0;
        return clock;
    }

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    // World position, rotation and matrix as last worked out, each good while no transform on the
    // way to the root has changed since (the same sums as working them out again, only not
    // repeated: the window draws the still scenery's matrices every frame).
    uint64_t _stamp = ++PoseClock();
    mutable uint64_t _positionAt = 0, _rotationAt = 0, _matrixAt = 0;
    mutable Vec3 _position;
    mutable Quat _rotation;
    mutable Mat4 _matrix;
};

}  // namespace fc
