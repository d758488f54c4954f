/*
 * Reads the input as a script file, checks that a refusal carries a reason and that events are
 * sorted by time, then plays the script and its probes against a tiny world.
 */
#include <nlohmann/json.hpp>

#include "app/InputScript.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/Scratch.h"

namespace fc::fuzz {

std::string InputScriptTarget(const uint8_t* data, size_t size) {
    const auto file = ScratchFolder("script") / "input.json";
    WriteBytes(file, data, size);
    std::string error;
    auto script = app::LoadInputScript(file.string(), error);
    // Refusing bad input is correct behaviour; only a refusal without an error text counts as a
    // problem.
    if (!script) return error.empty() ? "a refused script gave no reason" : "";
    // Starting at 1 lets lists of no or one event pass; equal times are allowed.
    for (size_t i = 1; i < script->events.size(); ++i)
        if (script->events[i].at < script->events[i - 1].at) return "events out of time order";

    World world;
    world.CreateScene("Play");
    world.CreateObject("Root");
    world.CreateObject("Child", &world.CreateObject("Parent")->GetTransform());
    // One position in the event list serves all three calls.
    size_t next = 0;
    for (double now : {0.0, 0.5, 1e300}) {
        app::ApplyDueEvents(world, *script, next, now);
        world.Step(1.0f / 60.0f);
    }
    // Probe results and problems are dropped, since here it only matters that reading them does
    // not crash.
    for (const app::Probe& probe : script->probes) {
        std::string problem;
        (void)app::ReadProbe(world, probe, problem);
    }
    return "";
}

}  // namespace fc::fuzz
