/*
 * Registers the first holder created and answers Player() and Level() from it; a later holder
 * destroys its own object and leaves _instance as it was. Both getters can return null, so callers
 * test the result.
 */
#include "game/flow/Settings.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

FC_REGISTER_COMPONENT(Settings);

fc::Ref<Settings> Settings::_instance;

PlayerSettings* Settings::Player() {
    Settings* s = _instance.Get();
    return s ? s->player.Get() : nullptr;
}

LevelSettings* Settings::Level() {
    Settings* s = _instance.Get();
    return s ? s->levelSettings.Get() : nullptr;
}

void Settings::Fields(fc::FieldVisitor& v) {
    v.Field("player", player);
    v.Field("levelSettings", levelSettings);
}

void Settings::OnCreate() {
    if (_instance && _instance.Get() != this) {
        GetWorld().Destroy(&GetSceneObject());
        return;
    }
    _instance = this;
}
