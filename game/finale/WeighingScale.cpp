#include "game/finale/WeighingScale.h"

#include <cmath>

#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/scene/EditorCommands.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/camera/CameraFollowLocalPosition.h"
#include "game/core/CustomLogger.h"
#include "game/crowd/GroupManager.h"
#include "game/finale/FinaleResult.h"
#include "game/flow/EventManager.h"

namespace Finale {

FC_REGISTER_COMPONENT(WeighingScale);
// A designer weighs `debugWeightVal` from the editor or edit mode, without a crowd.
FC_EDITOR_COMMAND(WeighingScale, DebugInteract);

using Utilities::Helpers::CustomLogger;

void WeighingScale::Fields(fc::FieldVisitor& v) {
    v.Field("settings", settings, fc::FieldHints::Required("a scale without settings: it cannot grade"));
    v.Field("weightText", weightText, fc::FieldHints::Required("a scale without its weight text"));
    v.Field("resultText", resultText, fc::FieldHints::Required("a scale without its grade text"));
    v.Field("cameraTarget", cameraTarget, fc::FieldHints::Required("a scale without its camera view"));
    v.Field("platform", platform,
            fc::FieldHints::Required("a scale without its platform: the crowd has nothing to land on"));
    v.Field("excellentColor", excellentColor);
    v.Field("goodColor", goodColor);
    v.Field("okayColor", okayColor);
    v.Field("debugWeightVal", debugWeightVal);
}

void WeighingScale::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_currentWeight", _currentWeight);
    v.Field("_mainCameraTransform", _mainCameraTransform);
    v.Field("_originalLocalPosY", _originalLocalPosY);
}

void WeighingScale::OnFirstFrame() {
    if (fc::Camera* main = fc::Camera::Main(GetWorld()))
        _mainCameraTransform = &main->GetTransform();
    else
        CustomLogger::LogWarning(this, "Main Camera Not Found");
    // The target serves only as a position and angles to fly to, so a camera placed on it is
    // switched off.
    if (fc::Transform* target = cameraTarget.Get())
        if (auto* camera = target->GetComponent<fc::Camera>()) camera->SetEnabled(false);
    // The result starts at zero scale because ShowResults reveals it by growing it to 1. The
    // weight text stays disabled until the count begins.
    if (fc::Text3D* result = resultText.Get()) result->GetTransform().SetLocalScale({0, 0, 0});
    if (fc::Text3D* weight = weightText.Get()) weight->SetEnabled(false);
    if (fc::Transform* p = platform.Get()) _originalLocalPosY = p->LocalPosition().y;
}

std::string WeighingScale::WeightText(float value) {
    // Above 1 the fraction is cut off, not rounded: 12.9 shows as 12kg.
    if (value > 1) return std::to_string(static_cast<long long>(value)) + "kg";
    // The shortest text that reads back as the same single-precision number: 0.25, 0.1, 1.
    return fc::ShortestFloatText(value) + "kg";
}

std::string WeighingScale::GetResults(float weight) const {
    WeighingScaleSettings* s = settings.Get();
    if (!s) return {};
    // The range is split into thirds. For a maximum of 300, a weight of 200 or more is excellent,
    // 100 or less is okay, and 150 is good.
    float a = s->Max() / 3;
    if (weight >= 2 * a) return s->Excellent();
    if (weight <= a) return s->Okay();
    return s->Good();
}

fc::Color WeighingScale::GetResultColor(const std::string& result) const {
    WeighingScaleSettings* s = settings.Get();
    // The grade is recognised by its text, so if two settings share one text the earlier test
    // decides the colour. The okay colour also serves an empty or unknown grade.
    if (s && result == s->Excellent()) return excellentColor;
    if (s && result == s->Good()) return goodColor;
    return okayColor;
}

void WeighingScale::Interact(Player::Group::GroupManager* groupManager) {
    // With no group the 0 is not used: the flag makes Weigh take the debug weight instead.
    Weigh(groupManager != nullptr, groupManager ? groupManager->TotalWeight() : 0);
}

void WeighingScale::DebugInteract() { Interact(nullptr); }

void WeighingScale::Weigh(bool hasCrowd, float crowdWeight) {
    WeighingScaleSettings* s = settings.Get();
    if (!s) {
        CustomLogger::LogWarning(this, "missing settings reference");
        return;
    }
    // The limit is written back to the field, and it applies to the debug weight alone. A crowd of
    // 350 on a scale of 300 still counts up to 350, though the platform stops at its full depth.
    if (debugWeightVal > s->Max()) debugWeightVal = s->Max();
    float w = hasCrowd ? crowdWeight : debugWeightVal;
    CustomLogger::Log(this, fc::Format("Weighing {0}", {WeightText(w)}));

    // Reset so that a repeated weighing counts up from zero again.
    _currentWeight = 0;
    fc::tween::To(&_currentWeight, w, s->CountDuration(), GetHandle())
        .SetDelay(s->CountDelay())
        .OnStart([this] {
            if (fc::Text3D* t = weightText.Get()) t->SetEnabled(true);
        })
        .OnUpdate([this] { WriteWeight(); })
        .OnComplete([this] { ShowResults(_currentWeight); });

    MoveCamera();

    fc::Transform* p = platform.Get();
    // The count and the camera are already under way here. The completed event belongs to the
    // sequence below, so it needs a platform too.
    if (!p) {
        CustomLogger::LogWarning(this, "missing platform reference");
        return;
    }
    fc::Vec3 local = p->LocalPosition();
    // The move below is relative, so the platform first goes back to its resting height; otherwise
    // each weighing would push it deeper.
    p->SetLocalPosition({local.x, _originalLocalPosY, local.z});
    // A scale whose maximum is not above zero is full at any weight.
    float f = s->Max() > 0 ? fc::Clamp01(w / s->Max()) : (w > 0 ? 1.0f : 0.0f);
    fc::Sequence sequence = fc::tween::NewSequence();
    // The same delay as the count's, so that the number and the platform start together.
    sequence.AppendInterval(s->CountDelay());
    // A weight of 75 out of 300 gives 0.25, a quarter of PLATFORM_DEPTH downwards.
    sequence.Append(
        fc::tween::LocalMoveY(*p, -PLATFORM_DEPTH * f, s->CountDuration()).SetRelative().SetEase(fc::Ease::OutBack, 1));
    // A scale that is gone (its level left mid-weighing) completes nothing: the next level would.
    sequence.Join(fc::tween::DelayedCall(
        COMPLETE_AFTER,
        [self = fc::Ref<WeighingScale>(this)] {
            if (self) EventManager::Trigger(EventManager::EventType::Completed);
        },
        false));
}

void WeighingScale::WriteWeight() {
    if (fc::Text3D* t = weightText.Get()) t->SetText(WeightText(_currentWeight));
}

void WeighingScale::ShowResults(float weight) {
    if (fc::Text3D* t = weightText.Get()) fc::tween::PunchScale(t->GetTransform(), {0.15f, 0.15f, 1}, 0.25f, 10, 1);
    fc::Text3D* result = resultText.Get();
    if (!result) return;
    std::string grade = GetResults(weight);
    result->SetColor(GetResultColor(grade));
    result->SetText(grade);
    fc::tween::ScaleTo(result->GetTransform(), 1, 0.25f).SetEase(fc::Ease::OutBack);
    FinaleResult::Show();
}

void WeighingScale::MoveCamera() {
    fc::Transform* camera = _mainCameraTransform.Get();
    if (!camera) return;
    // Dereferenced without a test: this relies on Weigh having returned already when the settings
    // are missing.
    WeighingScaleSettings& s = *settings.Get();
    // The camera is released from its parent and its follower before the target is checked, so
    // without a target it stops following and stays where it is.
    camera->SetParent(nullptr, true);
    if (auto* follow = camera->GetComponent<SceneCamera::CameraFollowLocalPosition>()) follow->SetEnabled(false);
    fc::Transform* target = cameraTarget.Get();
    if (!target) {
        CustomLogger::LogWarning(this, "missing cameraTarget reference");
        return;
    }
    fc::Sequence flight = fc::tween::NewSequence();
    flight.Append(fc::tween::Move(*camera, target->Position(), s.CameraDuration()).SetEase(s.CameraEase()));
    flight.Join(fc::tween::Rotate(*camera, target->EulerAngles(), s.CameraDuration()).SetEase(s.CameraEase()));
    // Delays the move and the turn together, as both belong to this sequence.
    flight.SetDelay(s.CameraDelay());
}

}  // namespace Finale
