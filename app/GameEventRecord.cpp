#include "app/GameEventRecord.h"

#include "app/InputScript.h"

namespace fc::app {

GameEventRecord::GameEventRecord(World& world, bool keep) : _world(world) {
    if (!keep) return;
    for (const NamedGameEvent& l : GameEvents())
        _tokens.push_back(l.List(_world).Add([this, name = l.name] {
            _events.push_back(
                {{"frame", _world.GetTime().frameCount}, {"time", _world.GetTime().unscaledTime}, {"event", name}});
        }));
}

GameEventRecord::~GameEventRecord() {
    for (size_t i = 0; i < _tokens.size(); ++i) GameEvents()[i].List(_world).Remove(_tokens[i]);
}

}  // namespace fc::app
