#pragma once
// The one holder of the game's settings assets, in the core scene. Every component reads its
// tuning through Settings::Player() and Settings::Level() from its first frame on.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/flow/LevelSettings.h"
#include "game/flow/PlayerSettings.h"

class Settings : public fc::Component {
    FC_COMPONENT(Settings)

public:
    // The current world's registered holder.
    static Settings* Instance();
    // Null when no holder is registered or its asset is not set.
    static PlayerSettings* Player();
    static LevelSettings* Level();

    void Fields(fc::FieldVisitor& v) override;
    void OnCreate() override;

private:
    fc::Ref<PlayerSettings> player;
    fc::Ref<LevelSettings> levelSettings;
};
