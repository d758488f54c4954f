#include "game/flow/Loading.h"

#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

FC_REGISTER_COMPONENT(Loading);

void Loading::Fields(fc::FieldVisitor& v) { v.Field("delay", delay); }

void Loading::OnFirstFrame() { _loadAt = GetTime().time + delay; }

void Loading::OnFrame() {
    // The component's own timer, on scaled time like any game wait.
    if (_loadAt < 0 || GetTime().time < _loadAt - 1e-9) return;
    // Cleared so that later frames stop at the test above instead of loading again.
    _loadAt = -1;
    LoadCoreScene();
}

void Loading::LoadCoreScene() { GetWorld().LoadScene("Core", fc::LoadMode::Single); }
