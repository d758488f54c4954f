#pragma once
// The character's ground probe, on a child: a sphere of radius = its own local scale Y, against
// the ground layers. Its result drives the run and stop animation.
#include <cstdint>
#include <vector>

#include "engine/base/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace fc {
class Collider;
}

namespace Characters {

class GroundChecker : public fc::Component {
    FC_COMPONENT(GroundChecker)

public:
    bool IsGrounded() const { return grounded; }
    const std::vector<fc::Ref<fc::Collider>>& Overlaps() const { return overlaps; }
    uint32_t GroundLayer() const { return static_cast<uint32_t>(groundLayer); }
    void SetGroundLayer(uint32_t mask) { groundLayer = static_cast<int>(mask); }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFrame() override;
    void ResetForReuse() override { _hint = {}; }
    void OnEditorDraw(fc::Gizmos& g) override;

    // One probe now (the per-frame step does this).
    void Probe();

private:
    int groundLayer = 0;  // layer bits
    bool grounded = false;
    std::vector<fc::Ref<fc::Collider>> overlaps;
    std::vector<fc::Collider*> _found;  // scratch, kept so probing allocates nothing
    fc::OverlapHint _hint;              // the ground triangle found last
};

}  // namespace Characters
