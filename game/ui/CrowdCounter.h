#pragma once
// The number of fruits floating above the crowd. It pops when the number changes, green for a
// moment on a gain and red on a loss, and hides while there is no crowd on the track. At the
// juice bar it counts the fruits into the blender instead, climbing to the crowd that made it.
#include "engine/scene/Component.h"
#include "game/ui/HudSettings.h"

namespace UI {

class CrowdCounter final : public fc::Component {
    FC_COMPONENT(CrowdCounter)
public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnFrame() override;

    int Count() const { return _count; }
    int Pops() const { return _pops; }

private:
    void Changed(int from, int to);
    void Place();

    fc::Ref<HudSettings> settings;
    int _count = 0;
    int _pops = 0;
    float _flash = 0;  // seconds of colour left
    bool _gain = false;
    bool _visible = false;
};

}  // namespace UI
