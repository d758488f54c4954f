#pragma once
// The one way into a level's track: its spline, the positioner bound to it and the ground strip.
// The handler of the level scene registers itself when created; a later duplicate removes its
// own object, unless the registered handler's level scene is gone. The registration is the world's
// (see RunState); the static accessors read the current world's.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"  // the positioner's target type, before its header
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplinePositioner.h"

namespace Utilities::SplineTrack {

class SplineGroundRenderer;

class SplineTrackHandler : public fc::Component {
    FC_COMPONENT(SplineTrackHandler)

public:
    // Null until the first handler is created.
    static fc::SplineComponent* Spline();
    static fc::SplinePositioner* Positioner();
    static SplineGroundRenderer* Renderer();
    static SplineTrackHandler* Instance();

    void OnCreate() override;
    void AddCompanions(fc::SceneObject& o) override;
    // The track tools reach the spline and the bound positioner while a level is edited, too.
    bool RunsInEditMode() const override { return true; }

private:
    // A handler whose object was destroyed, or whose scene is being unloaded, counts as absent.
    static bool IsLive(const SplineTrackHandler* handler);

    struct Shared {
        fc::Ref<SplineTrackHandler> _instance;
        fc::Ref<fc::SplineComponent> _spline;
        fc::Ref<fc::SplinePositioner> _positioner;
        fc::Ref<SplineGroundRenderer> _renderer;
    };
};

}  // namespace Utilities::SplineTrack
