#include "game/track/SplineTrackHandler.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/RunState.h"
#include "game/track/SplineGroundRenderer.h"
#include "game/track/SplineTrackCreator.h"

namespace Utilities::SplineTrack {

FC_REGISTER_COMPONENT(SplineTrackHandler);

fc::SplineComponent* SplineTrackHandler::Spline() {
    Shared* s = RunState::CurrentPart<Shared>();
    return s ? s->_spline.Get() : nullptr;
}

fc::SplinePositioner* SplineTrackHandler::Positioner() {
    Shared* s = RunState::CurrentPart<Shared>();
    return s ? s->_positioner.Get() : nullptr;
}

SplineGroundRenderer* SplineTrackHandler::Renderer() {
    Shared* s = RunState::CurrentPart<Shared>();
    return s ? s->_renderer.Get() : nullptr;
}

SplineTrackHandler* SplineTrackHandler::Instance() {
    Shared* s = RunState::CurrentPart<Shared>();
    return s ? s->_instance.Get() : nullptr;
}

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
    Shared& s = RunState::Of(GetWorld()).Get<Shared>();
    SplineTrackHandler* registered = s._instance.Get();
    if (registered && registered != this && IsLive(registered)) {
        GetWorld().Destroy(&GetSceneObject());
        return;
    }
    s._instance = this;
    s._spline = GetComponent<fc::SplineComponent>();
    s._positioner = GetComponent<fc::SplinePositioner>();
    if (fc::SplinePositioner* p = s._positioner.Get()) p->SetSpline(s._spline.Get());
    s._renderer = GetComponentInChildren<SplineGroundRenderer>(true);
}

}  // namespace Utilities::SplineTrack
