#pragma once
// The cheer of a won level, as big as the crowd that made it: a handful of fruits gets the
// fanfare and a short round of applause; every further `fruitsPerLayer` fruits add another layer
// of clapping (a little later, at a pitch of its own, so they do not sound as one), a crowd of
// forty or more claps longer, and a big one whistles too. Louder the bigger the crowd. All made
// by the game's own synthesiser (`audio/sounds.json`); the layers wait in a fixed queue, so a
// cheer allocates nothing.
#include <array>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/ui/Celebration.h"

namespace Feel {

class CrowdCheer final : public fc::Component {
    FC_COMPONENT(CrowdCheer)

public:
    static constexpr int kMaxVoices = 12;

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // Cheers for a crowd of `fruits`.
    void Cheer(int fruits);

    int Layers() const { return _layers; }
    int Voices() const { return _voices; }
    float Volume() const { return _volume; }
    float Length() const { return _length; }

private:
    struct Due {
        float at = 0;  // seconds after the cheer began
        const std::string* clip = nullptr;
        float volume = 0, pitch = 1;
    };
    void Queue(float at, const std::string& clip, float volume, float pitch);
    void StartDue();

    fc::Ref<UI::Celebration> celebration;
    std::string fanfare = "cheer";
    std::string applause = "applause";
    std::string longApplause = "applause_long";
    std::string whistle = "whistle";
    int fruitsPerLayer = 12;
    int maxLayers = 6;
    int longFrom = 40;     // fruits from which the clapping goes on longer
    int whistleFrom = 30;  // fruits from which someone whistles, one more each further 30
    float layerDelay = 0.16f;

    std::array<Due, kMaxVoices> _due{};
    int _queued = 0;
    float _clock = 0;
    int _cheers = 0;
    int _fruits = 0;
    int _layers = 0;
    int _voices = 0;    // sounds started by the last cheer
    float _volume = 0;  // of the last cheer's loudest layer
    float _length = 0;  // seconds from the first sound to the end of the last
};

}  // namespace Feel
