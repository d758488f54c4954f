#pragma once
// "Level N" at the top of the play screen: the level number the level manager keeps (it goes on
// counting past the last scene, as the levels cycle).
#include "engine/scene/Component.h"

namespace UI {

class LevelNumberText final : public fc::Component {
    FC_COMPONENT(LevelNumberText)
public:
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

private:
    int _shown = 0;
};

}  // namespace UI
