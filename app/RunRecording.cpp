#include "app/RunRecording.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/Preferences.h"

namespace fc::app {

RunStart RunRecording::StartOf(Game& game, const Options& options) {
    RunStart start;
    start.version = VersionNumber();
    start.seed = options.seed;
    start.startAt = options.level;
    start.dt = options.dt;
    start.screen = game.GetWorld().GetInput().ScreenSize();
    start.prefs = ReadPrefsFile(std::filesystem::path(game.PrefsFolder()) / Preferences::FILE_NAME);
    start.content = game.Content().Root().Path();
    return start;
}

RunRecording::RunRecording(Game& game, const Options& options, const InputScript& script, const std::string& recordTo,
                           int keepEvery)
    : _path(recordTo) {
    World& world = game.GetWorld();
    if (script.recording)
        _replay =
            std::make_unique<ReplayCheck>(world, *script.recording, game.Content().Root().Path(), VersionNumber());
    if (!recordTo.empty()) {
        _recorder = std::make_unique<RunRecorder>(world, StartOf(game, options));
        if (keepEvery > 0) _recorder->SaveEvery(recordTo, keepEvery);
    }
}

bool RunRecording::Finish(std::string& error) { return !_recorder || _recorder->Write(_path, error); }

}  // namespace fc::app
