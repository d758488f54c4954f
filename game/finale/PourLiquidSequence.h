#pragma once
// The pour: the blender stops, rises over the cup and tips, its juice runs down in a stream while
// it empties, the cup fills in the same colour, and the blender goes back to its place.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace fc {
class Transform;
}

namespace Finale {

class Blender;
class Cup;

class PourLiquidSequence : public fc::Component {
    FC_COMPONENT(PourLiquidSequence)

public:
    PourLiquidSequence();
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;

    void FillBlender();
    void Pour();

    // Seconds from the call of Pour() to the blender's return.
    float ReturnTime() const;

private:
    void EmptyBlender();
    void FillCup();

    fc::Ref<Blender> blender;
    fc::Ref<Cup> cup;
    fc::Ref<fc::Transform> cam;
    float camTargetY;
    float camDuration;
    float camDelay;
    fc::Ease camEase;
    float sequenceDelay;
    fc::Vec3 targetLocalPos;
    float moveDuration;
    fc::Ease moveEase;
    fc::Vec3 targetLocalRot;
    float rotDuration;
    fc::Ease rotEase;
    float emptyDuration;
    float emptyDelay;
    float blenderDownDelay;
    float blenderDownDuration;
    float cupFillDelay;
    fc::Ref<fc::Transform> _blenderTransform;
    fc::Vec3 _originalLocalPos;
    fc::Quat _originalLocalRot;
};

}  // namespace Finale
