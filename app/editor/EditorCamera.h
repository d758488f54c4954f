#pragma once
// The editor's own camera: it circles a point of interest (right drag), slides it (middle drag
// or Shift + right drag), comes closer or goes back (wheel), and gives the ray through a pixel.
#include "engine/base/Math.h"
#include "render/Renderer.h"

namespace fc::editor {

class EditorCamera {
public:
    // Looks the way a game camera does, at a point `distance` ahead of it.
    void Frame(Vec3 position, Quat rotation, float distance);
    void LookAt(Vec3 target, float distance);
    void Orbit(float dxPixels, float dyPixels);
    void Pan(float dxPixels, float dyPixels, float viewHeightPixels);
    void Zoom(float wheel);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 Target() const { return _target; }
    float FieldOfView() const { return _fov; }
    render::CameraView View(float aspect) const;
    // The ray through the point (x, y) of a w × h view, from its top-left corner.
    void Ray(float x, float y, float w, float h, Vec3& origin, Vec3& direction) const;
    // Where a world point shows in that view; false behind the camera.
    bool Project(Vec3 p, float w, float h, float& x, float& y) const;

private:
    Vec3 _target{0, 0, 20};
    float _yaw = 0, _pitch = 35, _distance = 40;
    float _fov = 60;
};

}  // namespace fc::editor
