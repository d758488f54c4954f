#pragma once
// Two tiny components for sample scenes and runner checks.
#include <string>

#include "engine/scene/Component.h"

namespace fc {

// Writes its message to the log at its first frame.
class LogOnFirstFrame final : public Component {
    FC_COMPONENT(LogOnFirstFrame)
public:
    void Fields(FieldVisitor& v) override { v.Field("message", _message); }
    void OnFirstFrame() override;

private:
    std::string _message = "Hello";
};

// Loads a scene (additively or in place) a number of seconds after its first frame.
class LoadSceneAfter final : public Component {
    FC_COMPONENT(LoadSceneAfter)
public:
    void Fields(FieldVisitor& v) override {
        v.Field("scene", _scene);
        v.Field("seconds", _seconds);
        v.Field("additive", _additive);
    }
    void OnFrame() override;

private:
    std::string _scene;
    float _seconds = 0;
    bool _additive = true;
    float _elapsed = 0;
    bool _done = false;
};

}  // namespace fc
