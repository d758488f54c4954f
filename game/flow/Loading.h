#pragma once
// In the loader scene: after a short wait, the core scene takes the loader's place.
#include "engine/scene/Component.h"

class Loading : public fc::Component {
    FC_COMPONENT(Loading)

public:
    void Fields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnFrame() override;

    float Delay() const { return delay; }

private:
    void LoadCoreScene();

    float delay = 1;      // seconds of game time
    double _loadAt = -1;  // game time of the scheduled load; negative when none is pending
};
