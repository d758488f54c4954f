#include "game/crowd/GroupController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/crowd/GroupColliderAndBounds.h"
#include "game/crowd/GroupInputEvents.h"
#include "game/crowd/GroupManager.h"
#include "game/crowd/UIHandler.h"
#include "game/flow/Settings.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(GroupController);

namespace {
constexpr float kDefaultSensitivity = 0.3f;
constexpr float kDefaultSideward = 10.0f;
}  // namespace

float GroupController::ClampX(float value, float lower, float upper) {
    // Testing the lower bound first decides the case of crossed bounds: with lower 1 and upper -1,
    // a value of 0 gives 1 and a value of 2 gives -1.
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

// The limit of 1 keeps a long frame from carrying the group past its target. At a rate of 10, a
// frame of 0.02 covers 0.2 of the distance, and any frame of 0.1 or more covers all of it.
float GroupController::FollowFraction(float sideward, float deltaTime) { return fc::Clamp01(sideward * deltaTime); }

void GroupController::Fields(fc::FieldVisitor& v) {
    v.Field("_bounds", _bounds);
    v.Field("horizontalMovementTarget", horizontalMovementTarget,
            fc::FieldHints::Required("a crowd that cannot be steered"));
}

void GroupController::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_inputEvents", _inputEvents);
    v.Field("_canTakeInput", _canTakeInput);
    v.Field("_minClampX", _minClampX);
    v.Field("_maxClampX", _maxClampX);
    v.Field("_targetX", _targetX);
    v.Field("_targetLocalPos", _targetLocalPos);
    v.Field("_currentLocalPos", _currentLocalPos);
    v.Field("_input", _input);
    v.Field("_groupManager", _groupManager);
}

void GroupController::AddCompanions(fc::SceneObject& o) {
    // Adds the input component only where it is absent, so an object that already has one does not
    // get a second.
    if (!o.GetComponent<GroupInputEvents>()) o.AddComponent<GroupInputEvents>();
}

void GroupController::OnCreate() {
    _inputEvents = GetComponent<GroupInputEvents>();
    _groupManager = GetComponent<GroupManager>();
}

// Enabling the component also undoes an earlier DisableInput.
void GroupController::OnEnable() { _canTakeInput = true; }
void GroupController::OnDisable() { _canTakeInput = false; }

void GroupController::OnFrame() {
    if (!_canTakeInput) return;
    if (Input::InputUI* input = Input::UIHandler::Input()) _input = input->TouchInput();
    MoveX(_input.x);
}

// The input is a displacement per frame: the target moves by sensitivity x input, and the crowd
// follows it with exponential smoothing.
void GroupController::MoveX(float val) {
    fc::Transform* target = horizontalMovementTarget.Get();
    // Repeats the check in OnFrame because MoveX is public and can be called directly.
    if (!_canTakeInput || !target) return;
    PlayerSettings* settings = Settings::Player();
    _targetX = (settings ? settings->Sensitivity() : kDefaultSensitivity) * val;

    const fc::Vec3 p = target->LocalPosition();
    _currentLocalPos = p;
    const fc::Vec2 band = _bounds ? _bounds->Clamp() : fc::Vec2{};
    // The clamp works in the target's local space and on X alone. With sensitivity 0.3, an input
    // of 2 moves the target by 0.6 before clamping.
    _targetLocalPos = {ClampX(p.x + _targetX, band.x, band.y), p.y, p.z};
    target->SetLocalPosition(_targetLocalPos);

    fc::Transform& self = GetTransform();
    const float fraction = FollowFraction(settings ? settings->Sideward() : kDefaultSideward, GetTime().deltaTime);
    const fc::Vec3 position = self.Position();
    // The target has already moved this frame, so the group heads for its new place. Both
    // positions are world positions, and all three axes are followed.
    self.SetPosition(position + (target->Position() - position) * fraction);

    if (GroupManager* group = _groupManager.Get())
        for (const auto& ref : group->Fruits())
            if (Characters::GameCharacter* fruit = ref.Get()) fruit->Rotate(val);
}

void GroupController::Jump() {
    // The fruits jump through JumpRigidbody here, while a ramp uses JumpTransform; references that
    // no longer resolve are skipped.
    if (GroupManager* group = _groupManager.Get())
        for (const auto& ref : group->Fruits())
            if (Characters::GameCharacter* fruit = ref.Get()) fruit->JumpRigidbody();
}

}  // namespace Player::Group
