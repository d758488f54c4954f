#include "game/flow/LevelSettings.h"

#include "engine/scene/KeyCodeNames.h"
#include "engine/scene/TypeRegistry.h"

FC_REGISTER_ASSET(LevelSettings);

void LevelSettings::Fields(fc::FieldVisitor& v) {
    v.Field("coreScenes", coreScenes);
    v.Field("levels", levels);
    v.Field("environments", environments);
    v.Field("skipCodeA", skipCodeA);
    v.Field("skipCodeB", skipCodeB);
}
