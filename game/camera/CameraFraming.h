#pragma once
// Where the main camera sits behind the crowd and how much it sees, by the screen's shape: a wide
// screen and an upright phone each get their own height, distance, downward angle and field of
// view. Only those are set (the follower keeps the sideways place), and only when the shape
// changes, never during a camera flight, so a finale's view is never undone.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace SceneCamera {

struct Framing {
    fc::Vec2 offset{8.5f, -10};  // height and distance (negative: behind) in the player's frame
    float pitch = 36;            // degrees down
    float fieldOfView = 60;      // vertical, degrees
};

class CameraFraming final : public fc::Component {
    FC_COMPONENT(CameraFraming)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override { Apply(); }
    void OnFrame() override { Apply(); }

    // The framing for a screen `width` by `height`; a screen of no size counts as wide.
    const Framing& For(fc::Vec2 screen) const;
    bool Upright() const { return _upright == 1; }

private:
    void Apply();

    Framing wide;
    Framing tall{{13, -12}, 30, 78};
    float tallBelowAspect = 0.9f;  // width over height under which the screen counts as upright
    int _upright = -1;             // the framing in use: -1 none yet, 0 wide, 1 tall
};

}  // namespace SceneCamera
