#pragma once
// Measures the crowd's extent every frame and gives the band within which the sideways target may
// move, so that the outermost fruits stay within the track's clamp.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Player::Group {

class GroupColliderAndBounds : public fc::Component {
    FC_COMPONENT(GroupColliderAndBounds)

public:
    struct Box {
        fc::Vec3 center;
        fc::Vec3 extents;  // half sizes
        // The box from its lowest corner to its highest.
        static Box Spanning(fc::Vec3 lo, fc::Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
        void Fields(fc::FieldVisitor& v) {
            v.Field("center", center);
            v.Field("extents", extents);
        }
    };

    // x: lowest, y: highest local X of the sideways target.
    fc::Vec2 Clamp() const { return _clampHorizontal; }
    const Box& Bounds() const { return _bounds; }
    fc::Transform* Parent() const { return parent.Get(); }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnFrame() override;

    fc::Vec2 _clampHorizontal;

private:
    void Encapsulate();

    fc::Ref<fc::Transform> parent;
    Box _bounds;
    fc::Vec3 _left, _center, _right;
    fc::Ref<fc::Transform> _transformLeft, _transformRight;
    fc::Vec3 _distanceLeft, _distanceRight;
};

}  // namespace Player::Group
