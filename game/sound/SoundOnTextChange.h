#pragma once
// Plays its object's sound when the object's 3D text changes to something new: the scale's
// display ticking up as the weight counts, the grade's cheer when it is shown. The source's own
// minimum interval keeps a fast count to a steady tick.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Sound {

class SoundOnTextChange final : public fc::Component {
    FC_COMPONENT(SoundOnTextChange)
public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnEnable() override;
    void OnFrame() override;

private:
    bool once = false;  // only the first change is heard (a grade)

    std::string _lastText;
    int _played = 0;
};

}  // namespace Sound
