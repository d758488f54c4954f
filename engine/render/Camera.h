#pragma once
// A camera: the window renderer draws the main camera's view. The main camera is the first
// enabled camera on an active object tagged "MainCamera".
#include "engine/scene/Component.h"

namespace fc {

class Camera final : public Component {
    FC_COMPONENT(Camera)
public:
    static constexpr const char* kMainTag = "MainCamera";

    void Fields(FieldVisitor& v) override;

    // Null when the loaded scenes have none.
    static Camera* Main(const World& world);
    static Camera* Main();  // in the current world

    float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    void SetClipPlanes(float nearClip, float farClip) {
        _nearClip = nearClip;
        _farClip = farClip;
    }
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color c) { _clearColor = c; }

private:
    // The main camera is asked every frame; its answer is kept until a camera comes or goes.
    void OnEnable() override;
    void OnDisable() override;

    float _fieldOfView = 60;
    float _nearClip = 0.3f;
    float _farClip = 1000;
    Color _clearColor{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace fc
