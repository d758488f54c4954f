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
    float camTargetY = 5;
    float camDuration = 0.8f;
    float camDelay = 0.8f;
    fc::Ease camEase = fc::Ease::OutBack;
    float sequenceDelay = 1;
    fc::Vec3 targetLocalPos;
    float moveDuration = 1.5f;
    fc::Ease moveEase = fc::Ease::OutQuad;
    fc::Vec3 targetLocalRot;
    float rotDuration = 1.4f;
    fc::Ease rotEase = fc::Ease::InQuad;
    float emptyDuration = 2;
    float emptyDelay = 0.7f;
    float blenderDownDelay = 1.2f;
    float blenderDownDuration = 1;
    float cupFillDelay = 2;
    fc::Ref<fc::Transform> _blenderTransform;
    fc::Vec3 _originalLocalPos;
    fc::Quat _originalLocalRot;
};

}  // namespace Finale
