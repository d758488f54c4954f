#pragma once
// Base of the course triggers: a tag filter and a once-only switch in front of the reaction.
// The switch is used by the first body that enters, whatever its tag, so a once-only trigger
// touched first by something else stays silent until it is enabled again.
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Level::Triggers {

class LevelTrigger : public fc::Component {
    FC_COMPONENT(LevelTrigger)

public:
    bool Triggered() const { return _triggered; }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEntry(fc::Collider& other) final;
    void OnEditorDraw(fc::Gizmos& gizmos) override;

protected:
    // The reaction, after the filter. Empty here.
    virtual void OnTriggerEvent(fc::Transform& colliderTransform);

    bool _triggered = false;

private:
    std::string targetTag = "Player";
    bool triggerOnce = false;
    bool showGizmo = true;
    fc::Color gizmo{1, 1, 0.5f, 0.5f};
};

}  // namespace Level::Triggers
