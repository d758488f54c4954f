#pragma once
// Which scenes make up the game and the level cycle, and the chord that skips a level.
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/Asset.h"

class LevelSettings : public fc::Asset {
    FC_ASSET(LevelSettings)

public:
    void Fields(fc::FieldVisitor& v) override;

    const std::vector<std::string>& CoreScenes() const { return coreScenes; }
    const std::vector<std::string>& Levels() const { return levels; }
    const std::vector<std::string>& Environments() const { return environments; }
    fc::KeyCode SkipCodeA() const { return skipCodeA; }
    fc::KeyCode SkipCodeB() const { return skipCodeB; }

private:
    std::vector<std::string> coreScenes;
    std::vector<std::string> levels;
    std::vector<std::string> environments;
    fc::KeyCode skipCodeA = fc::KeyCode::LeftShift;
    fc::KeyCode skipCodeB = fc::KeyCode::Q;
};
