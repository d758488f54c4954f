#pragma once
// Anything an obstacle can kill.

namespace Characters {

class IKillable {
public:
    virtual ~IKillable() = default;
    virtual void Kill() = 0;
};

}  // namespace Characters
