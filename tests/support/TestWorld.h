#pragma once
// A small world for tests: scenes built in code, fixed frame time, captured log.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace fc::test {

// Scenes made by functions registered by name.
class CodeSceneSource : public SceneSource {
public:
    std::map<std::string, std::function<void(Scene&)>> builders;
    std::vector<std::string> asked;  // scenes asked to be built ahead for later (not for a load)
    void Prepare(const std::string& name, bool urgent) override {
        if (!urgent) asked.push_back(name);
    }
    bool Populate(World&, Scene& scene, const std::string& name) override {
        auto it = builders.find(name);
        if (it == builders.end()) return false;
        it->second(scene);
        return true;
    }
};

class TestWorld {
public:
    TestWorld() {
        log = std::make_shared<CaptureLogSink>();
        Log::Main().ClearSinks();
        Log::Main().AddSink(log);
        world.SetSceneSource(&source);
    }
    ~TestWorld() { Log::Main().RemoveSink(log); }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // Steps until `seconds` of unscaled time have passed.
    void Seconds(double seconds, float dt = 1.0f / 60.0f) {
        double end = world.GetTime().unscaledTime + seconds - 1e-9;
        while (world.GetTime().unscaledTime < end) world.Step(dt);
    }

    World world;
    CodeSceneSource source;
    std::shared_ptr<CaptureLogSink> log;
};

}  // namespace fc::test
