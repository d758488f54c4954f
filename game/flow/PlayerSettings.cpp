#include "game/flow/PlayerSettings.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

FC_REGISTER_ASSET(PlayerSettings);

void PlayerSettings::Fields(fc::FieldVisitor& v) {
    v.Field("sensitivity", sensitivity, fc::FieldHints::Range(0, 1));
    v.Field("startingDistance", startingDistance);
    v.Field("forwardSpeed", forwardSpeed);
    v.Field("sideSpeed", sideSpeed);
    v.Field("maxLookAtAngle", maxLookAtAngle);
    v.Field("maxClamp", maxClamp);
    v.Field("groundRaycastRange", groundRaycastRange);
    v.LayerMaskField("groundMask", groundMask);
    v.Field("particleTemplate", particleTemplate);
    v.Field("splatterTemplate", splatterTemplate);
    v.Field("fallSplashTemplate", fallSplashTemplate);
    v.Field("showLogs", showLogs);
}
