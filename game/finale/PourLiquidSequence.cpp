#include "game/finale/PourLiquidSequence.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/core/CustomLogger.h"
#include "game/finale/Blender.h"
#include "game/finale/Cup.h"
#include "game/finale/FinaleResult.h"

namespace Finale {

FC_REGISTER_COMPONENT(PourLiquidSequence);

using Utilities::Helpers::CustomLogger;

void PourLiquidSequence::Fields(fc::FieldVisitor& v) {
    v.Field("blender", blender, fc::FieldHints::Required("a pour without its blender"));
    v.Field("cup", cup, fc::FieldHints::Required("a pour without its cup"));
    v.Field("cam", cam, fc::FieldHints::Required("a pour without the level's camera"));
    v.Field("camTargetY", camTargetY);
    v.Field("camDuration", camDuration);
    v.Field("camDelay", camDelay);
    v.Field("camEase", camEase);
    v.Field("sequenceDelay", sequenceDelay);
    v.Field("targetLocalPos", targetLocalPos);
    v.Field("moveDuration", moveDuration);
    v.Field("moveEase", moveEase);
    v.Field("targetLocalRot", targetLocalRot);
    v.Field("rotDuration", rotDuration);
    v.Field("rotEase", rotEase);
    v.Field("emptyDuration", emptyDuration);
    v.Field("emptyDelay", emptyDelay);
    v.Field("blenderDownDelay", blenderDownDelay);
    v.Field("blenderDownDuration", blenderDownDuration);
    v.Field("cupFillDelay", cupFillDelay);
}

void PourLiquidSequence::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_blenderTransform", _blenderTransform);
    v.Field("_originalLocalPos", _originalLocalPos);
    v.Field("_originalLocalRot", _originalLocalRot);
}

void PourLiquidSequence::OnCreate() {
    Blender* b = blender.Get();
    // Without a blender at this point its transform stays unset, and Pour then refuses to run.
    if (!b) return;
    _blenderTransform = &b->GetTransform();
    _originalLocalPos = b->GetTransform().LocalPosition();
    _originalLocalRot = b->GetTransform().LocalRotation();
}

void PourLiquidSequence::FillBlender() {
    if (Blender* b = blender.Get())
        b->Fill();
    else
        CustomLogger::LogWarning(this, "missing blender reference");
}

float PourLiquidSequence::ReturnTime() const {
    float s = sequenceDelay;
    // The return waits for the latest of the four events. The defaults give 2.5 for the move, 2.4
    // for the turn, 1.7 for the emptying and 3 for the cup, so 3 + 1.2 = 4.2 seconds. Only the
    // start of the emptying counts: by default it ends at 1.7 + 2 = 3.7, but a longer
    // emptyDuration can run on into the return.
    float t = std::max({s + moveDuration, s + rotDuration, s + emptyDelay, s + cupFillDelay});
    return t + blenderDownDelay;
}

void PourLiquidSequence::Pour() {
    Blender* b = blender.Get();
    fc::Transform* bt = _blenderTransform.Get();
    // Checked before the blender is toggled, so a refused pour leaves its state alone.
    if (!b || !bt || !cup) {
        CustomLogger::LogWarning(this, "missing blender or cup reference");
        return;
    }
    b->ToggleState();
    // The camera is optional and moves outside the sequence. Its tween is relative, so camTargetY
    // is an offset: from a local height of 3, the default 5 takes it to 8.
    if (fc::Transform* c = cam.Get())
        fc::tween::LocalMoveY(*c, camTargetY, camDuration).SetRelative().SetDelay(camDelay).SetEase(camEase);

    float s = sequenceDelay;
    fc::Ref<PourLiquidSequence> self(this);
    fc::Sequence sequence = fc::tween::NewSequence();
    sequence.Insert(s, fc::tween::LocalMove(*bt, targetLocalPos, moveDuration).SetEase(moveEase));
    // Inserted at the same time as the move, so the blender tips while it travels.
    sequence.Insert(s, fc::tween::LocalRotate(*bt, targetLocalRot, rotDuration).SetEase(rotEase));
    sequence.InsertCallback(s + emptyDelay, [self] {
        if (PourLiquidSequence* p = self.Get()) p->EmptyBlender();
    });
    sequence.InsertCallback(s + cupFillDelay, [self] {
        if (PourLiquidSequence* p = self.Get()) p->FillCup();
    });
    float back = ReturnTime();
    // The way back starts together for position and rotation and takes blenderDownDuration; with
    // the defaults it ends at 5.2 seconds.
    sequence.Insert(back, fc::tween::LocalMove(*bt, _originalLocalPos, blenderDownDuration));
    // The resting rotation is stored as a quaternion, while this tween takes Euler angles.
    sequence.Insert(back, fc::tween::LocalRotate(*bt, _originalLocalRot.EulerAngles(), blenderDownDuration));
}

void PourLiquidSequence::EmptyBlender() {
    Blender* b = blender.Get();
    if (!b) return;
    b->StartPouring();
    b->Empty(emptyDuration);
}

void PourLiquidSequence::FillCup() {
    Cup* c = cup.Get();
    if (!c) return;
    c->SetColor();
    c->PlayParticles();
    c->Fill();
    FinaleResult::Show();
}

}  // namespace Finale
