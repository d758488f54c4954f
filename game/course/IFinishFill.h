#pragma once
// What the finish line starts when the first fruit crosses it: the level's juice container
// fills. The finale's container implements it; a level without one simply completes.
namespace Level::Triggers {

class IFinishFill {
public:
    virtual ~IFinishFill() = default;
    virtual void Fill() = 0;
};

}  // namespace Level::Triggers
