#pragma once
// Where the two analytics layers record what they would send, whether they record at all, and
// the services' public identifiers. The services' secret keys never sit in the content: the
// layers take them from the environment.
#include <string>

#include "engine/analytics/AnalyticsSettings.h"
#include "game/core/QuarnCoreSetting.h"

namespace Quarn::Core::Setting {

class QuarnCoreAnalyticsSetting : public QuarnCoreSetting {
    FC_ASSET(QuarnCoreAnalyticsSetting)

public:
    void Fields(fc::FieldVisitor& v) override;

    const std::string& RecordFolder() const { return recordFolder; }
    bool Record() const { return record; }
    bool AppEventsInitFails() const { return appEventsInitFails; }

    // The layers' settings: recordings in `dataFolder`, or in the sub-folder `recordFolder` of it
    // (a name that would leave it is refused with a warning); credentials from `environment`
    // unless an identifier is set here.
    fc::analytics::AnalyticsSettings ToLayerSettings(const std::string& dataFolder,
                                                     fc::analytics::AnalyticsSettings environment) const;

protected:
    std::string Identifier() const override { return "QuarnCoreAnalyticsSetting"; }

private:
    std::string recordFolder;
    bool record = true;
    bool appEventsInitFails = false;
    std::string gameKey;         // public identifier of the game at the game-analytics service
    std::string appId;           // public identifier of the app at the app-events service
    std::string uploadEndpoint;  // the studio's collector; "" keeps events on the device
    int uploadBatchSize = 50;
    int uploadQueueCap = 5000;
};

}  // namespace Quarn::Core::Setting
