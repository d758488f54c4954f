#include "game/flow/Settings.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/RunState.h"

FC_REGISTER_COMPONENT(Settings);

Settings* Settings::Instance() { return RunState::CurrentOne<Settings>(); }

PlayerSettings* Settings::Player() {
    Settings* s = Instance();
    return s ? s->player.Get() : nullptr;
}

LevelSettings* Settings::Level() {
    Settings* s = Instance();
    return s ? s->levelSettings.Get() : nullptr;
}

void Settings::Fields(fc::FieldVisitor& v) {
    v.Field("player", player);
    v.Field("levelSettings", levelSettings);
}

void Settings::OnCreate() {
    fc::Ref<Settings>& _instance = RunState::Of(GetWorld()).One<Settings>();
    if (_instance && _instance.Get() != this) {
        GetWorld().Destroy(&GetSceneObject());
        return;
    }
    _instance = this;
}
