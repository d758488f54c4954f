#pragma once
// In the core scene: loads the further core scenes the level settings list.
#include "engine/scene/Component.h"

class CoreScene : public fc::Component {
    FC_COMPONENT(CoreScene)

public:
    void OnFirstFrame() override;
};
