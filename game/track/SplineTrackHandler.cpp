/*
 * Holds one track's handler, spline, positioner and ground renderer in static references, filled
 * together when a handler is created. A handler that finds another live one registered destroys
 * its own object and leaves the statics untouched; otherwise it takes all four over and binds the
 * positioner to the spline.
 */
#include "game/track/SplineTrackHandler.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/track/SplineGroundRenderer.h"
#include "game/track/SplineTrackCreator.h"

namespace Utilities::SplineTrack {

FC_REGISTER_COMPONENT(SplineTrackHandler);

fc::Ref<SplineTrackHandler> SplineTrackHandler::_instance;
fc::Ref<fc::SplineComponent> SplineTrackHandler::_spline;
fc::Ref<fc::SplinePositioner> SplineTrackHandler::_positioner;
fc::Ref<SplineGroundRenderer> SplineTrackHandler::_renderer;

SplineGroundRenderer* SplineTrackHandler::Renderer() { return _renderer.Get(); }

void SplineTrackHandler::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::SplineComponent>()) o.AddComponent<fc::SplineComponent>();
    if (!o.GetComponent<fc::SplinePositioner>()) o.AddComponent<fc::SplinePositioner>();
    if (!o.GetComponent<SplineTrackCreator>()) o.AddComponent<SplineTrackCreator>();
}

bool SplineTrackHandler::IsLive(const SplineTrackHandler* handler) {
    if (!handler) return false;
    const fc::SceneObject& o = handler->GetSceneObject();
    if (o.IsDestroyPending()) return false;
    const fc::Scene* scene = o.GetScene();
    // An object without a scene counts as live, and a persistent scene does even when it is not
    // loaded.
    return !scene || scene->IsLoaded() || scene->IsPersistent();
}

void SplineTrackHandler::OnCreate() {
    SplineTrackHandler* registered = _instance.Get();
    // Comparing with this keeps a second OnCreate on the registered handler from destroying its
    // own object.
    if (registered && registered != this && IsLive(registered)) {
        GetWorld().Destroy(&GetSceneObject());
        return;
    }
    _instance = this;
    // Each reference is reassigned even if the lookup finds nothing, so none keeps pointing at the
    // previous track.
    _spline = GetComponent<fc::SplineComponent>();
    _positioner = GetComponent<fc::SplinePositioner>();
    if (fc::SplinePositioner* p = _positioner.Get()) p->SetSpline(_spline.Get());
    _renderer = GetComponentInChildren<SplineGroundRenderer>(true);
}

}  // namespace Utilities::SplineTrack
