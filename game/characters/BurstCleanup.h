#pragma once
// On a burst's template: the burst takes itself away once its particles have all died (back to
// its pool when it came from one), so a run with many deaths leaves no spent bursts behind.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace fc {
class ParticleSystem;
}

namespace Characters {

class BurstCleanup : public fc::Component {
    FC_COMPONENT(BurstCleanup)

public:
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override { _played = false; }
    void OnFrame() override;

private:
    fc::Ref<fc::ParticleSystem> _particles;
    bool _played = false;
};

}  // namespace Characters
