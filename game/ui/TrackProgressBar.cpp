#include "game/ui/TrackProgressBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineComponent.h"
#include "engine/ui/UiRect.h"
#include "game/course/FinishlineTrigger.h"
#include "game/crowd/SplineTrackPlayerMover.h"
#include "game/finale/WeighingScale.h"
#include "game/flow/EventManager.h"
#include "game/track/SplineTrackHandler.h"

namespace UI {

FC_REGISTER_COMPONENT(TrackProgressBar);

namespace {

// The distance along the track closest to `point`: a unit apart on a real track, and never more
// than a few thousand looks, whatever a damaged file says the length is.
float DistanceNearest(const fc::Spline& spline, fc::Vec3 point) {
    constexpr int kMaxLooks = 4096;
    float best = 0, bestSq = std::numeric_limits<float>::max(), length = spline.Length();
    // Written as a negated test so that NaN is turned away too, along with zero, negative and
    // infinite lengths.
    if (!(length > 0) || !std::isfinite(length)) return 0;
    // A track 300 long is sampled every 1 unit; one 10000 long every 2.44 or so, to stay within
    // the limit.
    const float step = std::max(1.0f, length / kMaxLooks);
    for (int i = 0; i <= kMaxLooks; ++i) {
        // Held to the length, so the last look falls on the very end even when the step does not
        // divide it.
        float d = std::min(length, static_cast<float>(i) * step);
        fc::Vec3 p = spline.PoseAtDistance(d).position;
        float sq = (p - point).SqrLength();
        // Strictly less, so of two equally near places the earlier one wins.
        if (sq < bestSq) bestSq = sq, best = d;
        if (d >= length) break;
    }
    return best;
}

}  // namespace

void TrackProgressBar::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_progress", _progress);
    v.Field("_completed", _completed);
    v.Field("_start", _start);
    v.Field("_end", _end);
}

void TrackProgressBar::OnEnable() {
    EventManager::OnSceneLoaded.Add(this, &TrackProgressBar::Forget);
    EventManager::OnCompleted.Add(this, &TrackProgressBar::Complete);
}

void TrackProgressBar::OnDisable() {
    EventManager::OnSceneLoaded.Remove(this, &TrackProgressBar::Forget);
    EventManager::OnCompleted.Remove(this, &TrackProgressBar::Complete);
}

float TrackProgressBar::ProgressOf(float distance, float start, float end) {
    // An empty or reversed range has no share to divide by, so the bar is either full or empty.
    if (end <= start) return distance >= end ? 1.0f : 0.0f;
    // From 10 to 110, a distance of 60 gives 0.5, and one of 130 is held at 1.
    return std::clamp((distance - start) / (end - start), 0.0f, 1.0f);
}

bool TrackProgressBar::FindTrack() {
    auto* mover = Mover();
    fc::SplineComponent* spline = Utilities::SplineTrack::SplineTrackHandler::Spline();
    // Leaves _found false, so OnFrame tries again on the next frame.
    if (!mover || !spline) return false;
    const fc::Spline& s = spline->WorldSpline();
    // Wherever the mover stands when the track is found counts as the bar's zero.
    _start = mover->CurrentDistance();
    _end = s.Length();
    fc::Transform* goal = nullptr;
    // The finish line is asked for first, so a level with both ends its bar there and not at the
    // scale.
    if (auto* line = GetWorld().FindObjectOfType<Level::Triggers::FinishlineTrigger>())
        goal = &line->GetTransform();
    else if (auto* scale = GetWorld().FindObjectOfType<Finale::WeighingScale>())
        goal = &scale->GetTransform();
    if (goal) _end = DistanceNearest(s, goal->Position());
    _found = true;
    return true;
}

Player::Movement::SplineTrackPlayerMover* TrackProgressBar::Mover() {
    // Asked every frame: the search over every object runs again only when objects or components
    // came or went, or the one found is no longer in play.
    auto* mover = _mover.Get();
    // The null test comes first because the later ones go through the pointer.
    if (!mover || _moverAt != fc::SceneObject::StructureRevision() || mover->GetSceneObject().IsDestroyPending() ||
        !mover->GetSceneObject().ActiveInHierarchy()) {
        mover = GetWorld().FindObjectOfType<Player::Movement::SplineTrackPlayerMover>();
        _mover = mover;
        _moverAt = fc::SceneObject::StructureRevision();
    }
    return mover;
}

void TrackProgressBar::OnFrame() {
    if (_completed) {
        _progress = 1;
    } else if (!_found && !FindTrack()) {
        _progress = 0;
    } else if (auto* mover = Mover()) {
        _progress = ProgressOf(mover->CurrentDistance(), _start, _end);
    }
    if (auto* rect = GetComponent<fc::UiRect>()) rect->SetAnchors({0, 0}, {_progress, 1});
}

}  // namespace UI
