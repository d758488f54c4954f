#pragma once
// A blade turning flat over one half of the track, round and round, from the start of the run to
// its end: a fruit it touches dies. It turns in the physics step, so its kill volume moves in step
// with the simulation; the other half of the track is safe.
#include <string>

#include "engine/base/Object.h"
#include "game/course/Obstacle.h"
#include "game/course/blade/SpinningBladeSettings.h"

namespace Level::Obstacles {

class SpinningBlade : public Obstacle {
    FC_COMPONENT(SpinningBlade)

public:
    SpinningBladeSettings* Settings() const { return settings.Get(); }

    std::string Problem() const override;

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnEditorValidate() override;
    void Stop() override;

private:
    void PlaceHub();

    fc::Ref<SpinningBladeSettings> settings;
    float _angle = 0;  // degrees turned since the start, within one turn
    bool _turning = false;
};

}  // namespace Level::Obstacles
