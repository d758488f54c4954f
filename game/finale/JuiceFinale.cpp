#include "game/finale/JuiceFinale.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/camera/CameraFollowLocalPosition.h"
#include "game/characters/GameCharacter.h"
#include "game/core/CustomLogger.h"
#include "game/course/FinishlineTrigger.h"
#include "game/crowd/GroupManager.h"
#include "game/finale/Blender.h"
#include "game/finale/PourLiquidSequence.h"
#include "game/flow/EventManager.h"

namespace Finale {

FC_REGISTER_COMPONENT(JuiceFinale);

using Player::Group::GroupManager;

void JuiceFinale::Fields(fc::FieldVisitor& v) {
    v.Field("pour", pour, fc::FieldHints::Required("a juice finale without its pour"));
    v.Field("finishLine", finishLine, fc::FieldHints::Required("a juice finale without its finish line"));
    v.Field("cameraView", cameraView);
    v.Field("cameraDelay", cameraDelay);
    v.Field("cameraDuration", cameraDuration);
    v.Field("cameraEase", cameraEase);
    v.Field("catchUpDelay", catchUpDelay);
    v.Field("spread", spread);
    v.Field("blendDelay", blendDelay);
    v.Field("blendDuration", blendDuration);
    v.Field("pourDelay", pourDelay);
}

void JuiceFinale::RuntimeFields(fc::FieldVisitor& v) { v.Field("_finished", _finished); }

PourLiquidSequence* JuiceFinale::Pour() const { return pour.Get(); }

// Disabling only stops new events from arriving. Steps already scheduled check that the component
// exists, not that it is enabled.
void JuiceFinale::OnEnable() { EventManager::OnCompleted.Add(this, &JuiceFinale::OnCompleted); }
void JuiceFinale::OnDisable() { EventManager::OnCompleted.Remove(this, &JuiceFinale::OnCompleted); }

void JuiceFinale::OnCompleted() {
    if (_finished) return;
    // Set before anything is scheduled and not reset here, so a second event cannot send the
    // fruits jumping again or start another pour.
    _finished = true;
    fc::Ref<JuiceFinale> self(this);
    auto later = [self](float delay, void (JuiceFinale::*step)()) {
        fc::tween::DelayedCall(
            delay,
            [self, step] {
                if (JuiceFinale* f = self.Get()) (f->*step)();
            },
            false);
    };
    // Called directly because the flight waits out cameraDelay in its own sequence.
    FlyCamera();
    later(catchUpDelay, &JuiceFinale::JumpTheRestIn);
    later(blendDelay, &JuiceFinale::BlendFruits);
    later(pourDelay, &JuiceFinale::StartPour);
}

// The player's camera looks down the track at the crowd; the pour needs the blender and the cup
// in the middle of the screen, clear of the banner and the buttons.
void JuiceFinale::FlyCamera() {
    fc::Transform* view = cameraView.Get();
    fc::Camera* main = fc::Camera::Main(GetWorld());
    if (!view || !main) return;
    fc::Transform& camera = main->GetTransform();
    // The camera is taken off its parent and its follower is switched off before the flight;
    // either one would keep moving it against the tweens.
    camera.SetParent(nullptr, true);
    if (auto* follow = camera.GetComponent<SceneCamera::CameraFollowLocalPosition>()) follow->SetEnabled(false);
    fc::Sequence flight = fc::tween::NewSequence();
    flight.Append(fc::tween::Move(camera, view->Position(), cameraDuration).SetEase(cameraEase));
    // Turning runs beside the move, so both end together: with the defaults at 0.3 + 1.6 = 1.9
    // seconds, before blending begins.
    flight.Join(fc::tween::Rotate(camera, view->EulerAngles(), cameraDuration).SetEase(cameraEase));
    flight.SetDelay(cameraDelay);
}

void JuiceFinale::JumpTheRestIn() {
    GroupManager* group = GroupManager::Instance();
    Level::Triggers::FinishlineTrigger* line = finishLine.Get();
    if (!group || !line || !line->Target()) return;
    fc::Vec3 target = line->Target()->Position();
    fc::Random& random = fc::Random::Main();
    for (const auto& member : group->Fruits()) {
        Characters::GameCharacter* fruit = member.Get();
        // Fruits already on their way (the ones that crossed the line) keep their own jump.
        if (!fruit || !fruit->IsAlive() || fc::tween::IsTweening(fruit->GetTransform())) continue;
        // The square root spreads the landings evenly over the disc. A random value of 0.25 gives
        // half the radius, 0.6 for a spread of 1.2, so a quarter of the fruits land in the inner
        // quarter of the area.
        float angle = random.Range(0.0f, 6.2831855f), radius = spread * std::sqrt(random.Value());
        fc::Vec3 landing = target + fc::Vec3{std::cos(angle) * radius, 0, std::sin(angle) * radius};
        // The random delay staggers the jumps. The last one can start at 0.1 + 0.3 = 0.4 seconds,
        // so for all to land before blending at 2.7 the line's duration may be at most 2.3.
        fc::tween::Jump(fruit->GetTransform(), landing, line->Power(), 1, line->Duration(), false)
            .SetDelay(random.Range(0.0f, 0.3f))
            .SetEase(line->GetEase());
    }
}

void JuiceFinale::BlendFruits() {
    Blender* blender = Blender::Instance();
    if (!blender) return;
    // Blended fruits are juice now: they are put away, and with them the crowd's count above the
    // blender (they stay listed, so the blender still knows what went in).
    for (const auto& listed : blender->CharacterList())
        if (Characters::GameCharacter* fruit = listed.Get())
            fc::tween::ScaleTo(fruit->GetTransform(), 0, blendDuration)
                .SetEase(fc::Ease::InBack)
                .OnComplete([blended = fc::Ref<fc::SceneObject>(&fruit->GetSceneObject())] {
                    // The fruit's object may be gone by the time the shrinking ends, hence the
                    // reference. By default that is at 2.7 + 0.5 = 3.2 seconds, just before the
                    // pour.
                    if (fc::SceneObject* o = blended.Get()) o->SetActive(false);
                });
}

void JuiceFinale::StartPour() {
    if (PourLiquidSequence* p = pour.Get())
        p->Pour();
    else
        Utilities::Helpers::CustomLogger::LogWarning(this, "missing pour reference");
}

}  // namespace Finale
