/*
 * Holds the view as a target point, a yaw and pitch in degrees and a distance, and works out
 * position and rotation from them on each request. The mouse methods change only those values, so
 * there is no second copy to keep in step. Ray and Project use the same field-of-view scale in
 * opposite directions and must change together.
 */
#include "app/editor/EditorCamera.h"

#include <algorithm>
#include <cmath>

#include "render/CameraMath.h"

namespace fc::editor {

namespace {
constexpr float kDeg = 3.14159265f / 180;
}

// Positive pitch looks down, hence the minus before asin. The inner clamp guards asin against
// rounding past 1; the outer one stays off the vertical, where yaw loses its meaning. Roll is not
// kept.
void EditorCamera::Frame(Vec3 position, Quat rotation, float distance) {
    Vec3 f = (rotation * Vec3::Forward()).Normalized();
    _yaw = std::atan2(f.x, f.z) / kDeg;
    _pitch = std::clamp(-std::asin(std::clamp(f.y, -1.0f, 1.0f)) / kDeg, -89.0f, 89.0f);
    _distance = distance;
    _target = position + f * distance;
}

void EditorCamera::LookAt(Vec3 target, float distance) {
    _target = target;
    _distance = std::max(distance, 1.0f);
}

void EditorCamera::Orbit(float dx, float dy) {
    _yaw += dx * 0.3f;
    _pitch = std::clamp(_pitch + dy * 0.3f, -89.0f, 89.0f);
}

void EditorCamera::Pan(float dx, float dy, float viewHeight) {
    Quat q = Rotation();
    // World units per pixel at the target's distance: 40 away with a 60 degree view 720 pixels
    // high gives about 0.064. The target's plane thus follows the mouse.
    float perPixel = 2 * _distance * std::tan(_fov * 0.5f * kDeg) / std::max(viewHeight, 1.0f);
    _target = _target - (q * Vec3::Right()) * (dx * perPixel) + (q * Vec3::Up()) * (dy * perPixel);
}

// Steps are proportional: from 40, one notch in gives 34 and one out about 47.
void EditorCamera::Zoom(float wheel) { _distance = std::clamp(_distance * std::pow(0.85f, wheel), 1.0f, 2000.0f); }

Quat EditorCamera::Rotation() const {
    Vec3 f{std::sin(_yaw * kDeg) * std::cos(_pitch * kDeg), -std::sin(_pitch * kDeg),
           std::cos(_yaw * kDeg) * std::cos(_pitch * kDeg)};
    return Quat::LookRotation(f);
}

Vec3 EditorCamera::Position() const { return _target - (Rotation() * Vec3::Forward()) * _distance; }

render::CameraView EditorCamera::View(float aspect) const {
    return render::MakeCameraView(Position(), Rotation(), _fov, aspect, 0.3f, 3000.0f);
}

void EditorCamera::Ray(float x, float y, float w, float h, Vec3& origin, Vec3& direction) const {
    Quat q = Rotation();
    float t = std::tan(_fov * 0.5f * kDeg);
    float nx = (2 * x / std::max(w, 1.0f) - 1) * t * (w / std::max(h, 1.0f));
    float ny = (1 - 2 * y / std::max(h, 1.0f)) * t;
    origin = Position();
    direction = (q * Vec3::Forward() + (q * Vec3::Right()) * nx + (q * Vec3::Up()) * ny).Normalized();
}

bool EditorCamera::Project(Vec3 p, float w, float h, float& x, float& y) const {
    Quat q = Rotation();
    Vec3 d = p - Position();
    float z = Dot(d, q * Vec3::Forward());
    // At zero depth the divisions below would fail, and behind the camera the point would come out
    // mirrored.
    if (z <= 0.01f) return false;
    float t = std::tan(_fov * 0.5f * kDeg);
    float nx = Dot(d, q * Vec3::Right()) / (z * t * (w / std::max(h, 1.0f)));
    float ny = Dot(d, q * Vec3::Up()) / (z * t);
    x = (nx + 1) * 0.5f * w;
    y = (1 - ny) * 0.5f * h;
    return true;
}

}  // namespace fc::editor
