#pragma once
// Hands each level event to every registered analytics handler; knows nothing of the services.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "game/flow/IAnalyticEventHandler.h"
#include "game/flow/SingletonManager.h"

namespace Quarn::Core::Analytics {

class AnalyticsManager : public Manager::SingletonManager<AnalyticsManager> {
    FC_COMPONENT(AnalyticsManager)

public:
    struct LevelData {
        std::string levelName;  // "Level_{0}"
        float levelNumber = 0;
    };
    using Handler = IAnalyticEventHandler<LevelData>;

    using Handlers = std::vector<std::shared_ptr<Handler>>;
    // The run's handlers (the current world's): appended to, never emptied; a new world starts
    // with none. Empty while there is no world.
    static const Handlers& AnalyticsEventHandlers();

    static void LevelStart(LevelData levelData);
    static void LevelComplete(LevelData levelData);
    static void LevelFail(LevelData levelData);
    static void AddEventHandler(std::shared_ptr<Handler> handler);

protected:
    void Self(AnalyticsManager* value) override;
    AnalyticsManager* Self() const override;
    void Init() override {}

private:
    static AnalyticsManager* Instance();
    static AnalyticsManager* CreateNewInstance();
    static void Send(LevelProgressionEvent event, const LevelData& levelData);
    void AddHandler(std::shared_ptr<Handler> handler);

    struct Shared {
        Handlers handlers;
    };
};

}  // namespace Quarn::Core::Analytics
