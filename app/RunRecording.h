#pragma once
// What every way of running the game (headless, window, page) does about recordings: records
// the run when asked (--record-input), and checks a replay against its recording when the input
// script is one. Made once the run's input feeds are in place.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/Game.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/RunRecorder.h"

namespace fc::app {

class RunRecording {
public:
    // `recordTo` empty: nothing recorded. `keepEvery` > 0 also writes it every so many seconds.
    RunRecording(Game& game, const Options& options, const InputScript& script, const std::string& recordTo,
                 int keepEvery = 0);
    // Writes the recording, if one is made; false with `error` naming the file.
    bool Finish(std::string& error);
    bool Keep(std::string& error) { return Finish(error); }

    RunRecorder* Recorder() { return _recorder.get(); }
    ReplayCheck* Replay() { return _replay.get(); }
    // The starting state of a run of `game` with `options`, as a recording keeps it.
    static RunStart StartOf(Game& game, const Options& options);

private:
    std::string _path;
    std::unique_ptr<ReplayCheck> _replay;
    std::unique_ptr<RunRecorder> _recorder;
};

}  // namespace fc::app
