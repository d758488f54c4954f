/*
 * Registers two small components: one logs a message, the other requests a scene load once.
 */
#include "engine/scene/SampleComponents.h"

#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace fc {

FC_REGISTER_COMPONENT(LogOnFirstFrame);
FC_REGISTER_COMPONENT(LoadSceneAfter);

void LogOnFirstFrame::OnFirstFrame() { Log::Main().Info(_message); }

void LoadSceneAfter::OnFrame() {
    if (_done) return;
    _elapsed += GetTime().deltaTime;
    // The tolerance absorbs rounding in the summed frame times, which could otherwise delay the
    // load by a frame.
    if (_elapsed + 1e-6f < _seconds) return;
    _done = true;
    GetWorld().LoadScene(_scene, _additive ? LoadMode::Additive : LoadMode::Single);
}

}  // namespace fc
