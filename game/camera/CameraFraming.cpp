#include "game/camera/CameraFraming.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/ValueTweens.h"

namespace SceneCamera {

FC_REGISTER_COMPONENT(CameraFraming);

void CameraFraming::Fields(fc::FieldVisitor& v) {
    v.Field("wideOffset", wide.offset);
    v.Field("widePitch", wide.pitch);
    v.Field("wideFieldOfView", wide.fieldOfView);
    v.Field("tallOffset", tall.offset);
    v.Field("tallPitch", tall.pitch);
    v.Field("tallFieldOfView", tall.fieldOfView);
    v.Field("tallBelowAspect", tallBelowAspect);
}

void CameraFraming::RuntimeFields(fc::FieldVisitor& v) { v.Field("_upright", _upright); }

const Framing& CameraFraming::For(fc::Vec2 screen) const {
    bool upright = screen.x > 0 && screen.y > 0 && screen.x / screen.y < tallBelowAspect;
    return upright ? tall : wide;
}

void CameraFraming::Apply() {
    fc::Transform& t = GetTransform();
    if (fc::tween::IsTweening(t)) return;
    fc::Vec2 screen = GetWorld().GetInput().ScreenSize();
    const Framing& f = For(screen);
    int upright = &f == &tall ? 1 : 0;
    if (upright == _upright) return;
    _upright = upright;
    t.SetLocalPosition({t.LocalPosition().x, f.offset.x, f.offset.y});
    t.SetLocalEulerAngles({f.pitch, 0, 0});
    if (auto* camera = GetComponent<fc::Camera>()) camera->SetFieldOfView(f.fieldOfView);
}

}  // namespace SceneCamera
