#pragma once
// Anything the crowd can pick up by touching it.

namespace Characters {

class ICollectible {
public:
    virtual ~ICollectible() = default;
    virtual void Collect() = 0;
};

}  // namespace Characters
