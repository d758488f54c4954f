#pragma once
// The juice blender at the end of a level: it spins its blade and shakes while it waits, fills
// with the mean colour of the fruits registered with it, and pours a stream of juice.
#include <vector>

#include "engine/base/Math.h"
#include "game/characters/ICharacterRegister.h"
#include "game/course/IFinishFill.h"
#include "game/finale/LiquidContainer.h"

namespace fc {
class LineRenderer;
class ParticleSystem;
class ParticleRenderer;
class Transform;
}  // namespace fc

namespace Characters {
class GameCharacter;
}

namespace Finale {

// The finish line fills it through IFinishFill, without knowing the finale.
class Blender : public LiquidContainer, public Level::Triggers::IFinishFill, public Characters::ICharacterRegister {
    FC_COMPONENT(Blender)

public:
    static constexpr fc::Color EMPTY_COLOR = fc::Color::Cyan();  // no fruit to blend
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    // The last blender created; null once it is gone.
    // The current world's latest blender.
    static Blender* Instance();

    // Adds a character once, or takes it out if it is listed.
    void ModifyCharacterList(Characters::GameCharacter* character, bool add) override;
    // The listing becomes `list`, in its order.
    void SetCharacterList(const std::vector<Characters::GameCharacter*>& list);
    // Colour from the listed characters, then the container's fill.
    void Fill() override;
    // Blade and shake on or off.
    void ToggleState();
    // Shows the juice stream and lets it run down.
    void StartPouring();

    bool IsOn() const { return _isOn; }
    const std::vector<fc::Ref<Characters::GameCharacter>>& CharacterList() const { return characters; }
    fc::LineRenderer* Stream() const;
    fc::ParticleSystem* Particles() const;

private:
    void SpinBlade(bool on);
    void Shake(bool on);
    void ToggleLine();

    fc::Ref<fc::Transform> blade;
    float bladeSpinDuration = 0.5f;
    bool shake = true;
    fc::Vec3 shakeIntensity{3, 12, 0};
    float shakeDuration = 0.2f;
    fc::Ref<fc::Transform> startPoint;
    fc::Ref<fc::Transform> endPoint;
    fc::Vec3 endPointTarget;
    float endPointMoveDownDuration = 0.3f;
    float endPointMoveDownDelay = 0.2f;
    float startPointMoveDownDuration = 0.5f;
    float startPointMoveDownDelay = 1.8f;
    std::vector<fc::Ref<Characters::GameCharacter>> characters;
    bool _isOn = false;
    fc::Ref<fc::LineRenderer> _lineRenderer;
    fc::Ref<fc::ParticleSystem> _particle;
    fc::Ref<fc::ParticleRenderer> _particleRenderer;
};

}  // namespace Finale
