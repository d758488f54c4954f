#pragma once
// Persistent: registers the two analytics handlers and turns a level number into the report.
#include <cstdint>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/flow/QuarnCoreAnalyticsSetting.h"

namespace Managers {

class GameManager : public fc::Component {
    FC_COMPONENT(GameManager)

public:
    // The current world's registered game manager.
    static GameManager* Instance();

    static void OnStarted(int level);
    static void OnCompleted(int level);
    static void OnFailed(int level);

    void Fields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ConfigureAnalytics();

    // Optional: where and whether the analytics layers record.
    fc::Ref<Quarn::Core::Setting::QuarnCoreAnalyticsSetting> analyticsSetting;
    int64_t _handlersFrame = 0;  // frame in which the handlers were registered
    // This world's registered game manager.
    fc::Ref<GameManager>& Registered() const;
};

}  // namespace Managers
