#pragma once
// Where and whether the two analytics layers record, and the credentials the services ask for.
// Credentials are never built into the game: they come from the settings (or the environment)
// and are never written to the recordings or the log.
#include <cstddef>
#include <string>

namespace fc::analytics {

struct AnalyticsSettings {
    std::string folder;       // "" means beside the saved preferences
    bool enabled = true;      // false: nothing is recorded anywhere
    bool failInit = false;    // the app-events layer's initialisation fails
    std::string gameKey;      // game-analytics service
    std::string secretKey;    // game-analytics service
    std::string appId;        // app-events service
    std::string clientToken;  // app-events service
    // Delivery to the studio's collector; "" keeps the events on the device only.
    std::string uploadEndpoint;
    size_t uploadBatchSize = 50;
    size_t uploadQueueCap = 5000;

    // Defaults with the credentials from FC_GAME_ANALYTICS_KEY, FC_GAME_ANALYTICS_SECRET,
    // FC_APP_EVENTS_APP_ID and FC_APP_EVENTS_CLIENT_TOKEN, where set.
    static AnalyticsSettings FromEnvironment();
    std::string FolderOrDefault() const;
};

}  // namespace fc::analytics
