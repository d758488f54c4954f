#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace fc {

uint64_t Transform::NewestChange() const {
    uint64_t newest = _stamp;
    for (const Transform* t = _parent; t; t = t->_parent) newest = std::max(newest, t->_stamp);
    return newest;
}

Vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    const uint64_t newest = NewestChange();
    if (_positionAt != newest) {
        _position = _parent->TransformPoint(_localPosition);
        _positionAt = newest;
    }
    return _position;
}

Quat Transform::Rotation() const {
    if (!_parent) return _localRotation;
    const uint64_t newest = NewestChange();
    if (_rotationAt != newest) {
        _rotation = _parent->Rotation() * _localRotation;
        _rotationAt = newest;
    }
    return _rotation;
}

Vec3 Transform::LossyScale() const { return _parent ? Scale(_parent->LossyScale(), _localScale) : _localScale; }

void Transform::SetPosition(Vec3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    Changed();
}

void Transform::SetRotation(Quat world) {
    _localRotation = (_parent ? _parent->Rotation().Inverse() * world : world).Normalized();
    Changed();
}

Mat4 Transform::LocalToWorld() const {
    const uint64_t newest = NewestChange();
    if (_matrixAt != newest) {
        Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
        _matrix = _parent ? _parent->LocalToWorld() * local : local;
        _matrixAt = newest;
    }
    return _matrix;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 v = _localRotation * Scale(_localScale, p) + _localPosition;
    return _parent ? _parent->TransformPoint(v) : v;
}

// Undoes TransformPoint in reverse order: ancestors, position, rotation, scale. With no parent or
// rotation, position 1 and scale 2 turn world 5 into (5 - 1) / 2 = 2. An axis with almost no scale
// gives 0 instead of dividing by it.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    Vec3 r = _localRotation.Inverse() * (p - _localPosition);
    auto safe = [](float s) { return std::fabs(s) > 1e-12f ? 1.0f / s : 0.0f; };
    return {r.x * safe(_localScale.x), r.y * safe(_localScale.y), r.z * safe(_localScale.z)};
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - Position();
    // A target at nearly the same place gives no direction, so the rotation is kept.
    if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, up));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself; SetParent thereby also refuses
    // to parent a transform to itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::Detach() {
    if (!_parent) return;
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    _parent = nullptr;
    Changed();
    SceneObject::StructureChanged();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    Vec3 wp, ws;
    Quat wr;
    if (keepWorldPose) {
        wp = Position();
        wr = Rotation();
        ws = LossyScale();
    }
    Detach();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    Changed();
    SceneObject::StructureChanged();
    if (keepWorldPose) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        _localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        Changed();
    }
    GetSceneObject().OnParentChanged();
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < ChildCount() ? _children[static_cast<size_t>(i)] : nullptr;
}

int Transform::SiblingIndex() const {
    if (!_parent) return GetSceneObject().RootIndex();
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        GetSceneObject().SetRootIndex(index);
        return;
    }
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    SceneObject::StructureChanged();  // walks down the tree meet the children in a new order
}

// The oversized index is brought down to the end of the list, for children by the clamp and for
// roots by AddRoot.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : _children) {
        if (c->GetSceneObject().Name() == head) {
            if (slash == std::string_view::npos) return c;
            // Siblings may share a name, so a failed search below one goes on to the next.
            if (Transform* r = c->Find(path.substr(slash + 1))) return r;
        }
    }
    return nullptr;
}

void Transform::Fields(FieldVisitor& v) {
    v.Field("position", _localPosition);
    v.Field("rotation", _localRotation);
    v.Field("scale", _localScale);
    Changed();  // a reader may have written them
}

}  // namespace fc
