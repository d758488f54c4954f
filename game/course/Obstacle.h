#pragma once
// Base of the moving kitchen tools: any fruit that touches one dies, and every obstacle freezes
// where it stands when the level ends.
#include "engine/scene/Component.h"

namespace Level::Obstacles {

class Obstacle : public fc::Component {
    FC_COMPONENT(Obstacle)

public:
    // Which half of the cycle comes first.
    enum class StartPosition { A = 0, B = 1 };

    Obstacle();

    bool WithGap() const { return withGap; }
    float GapDistance() const { return gapDistance; }

    void Fields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEntry(fc::Collider& other) override;
    virtual void Stop();

protected:
    StartPosition StartPos() const { return startPosition; }

private:
    StartPosition startPosition;
    bool withGap;
    float gapDistance;
};

}  // namespace Level::Obstacles

FC_ENUM_NAMES(Level::Obstacles::Obstacle::StartPosition, {"A", 0}, {"B", 1});
