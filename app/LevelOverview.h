#pragma once
// `--overview FILE`: the level about to be played seen from straight above, its whole track in
// the picture, without the interface or the fog, for the README and the level designers. It
// turns the level's camera once the level is announced; the window writes the picture.
#include <cstdint>

namespace fc {
class World;
}

namespace fc::app {

class LevelOverview {
public:
    explicit LevelOverview(World& world, float aspect);
    ~LevelOverview();
    LevelOverview(const LevelOverview&) = delete;
    LevelOverview& operator=(const LevelOverview&) = delete;

    // The frame by which the picture is set up, for the window's screenshot.
    static constexpr int kFrame = 100;

private:
    void Frame();
    World& _world;
    float _aspect;
    uint64_t _frameToken = 0, _loadedToken = 0;
    bool _loaded = false, _done = false;
};

}  // namespace fc::app
