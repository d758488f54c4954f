/*
 * Fills the analytics settings from environment variables and picks the recording folder, falling
 * back to the preferences' default folder when none is set.
 */
#include "engine/analytics/AnalyticsSettings.h"

#include <cstdlib>

#include "engine/prefs/Preferences.h"

namespace fc::analytics {
namespace {
std::string Env(const char* name) {
    // `getenv` gives null for an unset variable, which must not reach the string constructor.
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

AnalyticsSettings AnalyticsSettings::FromEnvironment() {
    AnalyticsSettings s;
    s.gameKey = Env("FC_GAME_ANALYTICS_KEY");
    s.secretKey = Env("FC_GAME_ANALYTICS_SECRET");
    s.appId = Env("FC_APP_EVENTS_APP_ID");
    s.clientToken = Env("FC_APP_EVENTS_CLIENT_TOKEN");
    return s;
}

std::string AnalyticsSettings::FolderOrDefault() const {
    return folder.empty() ? Preferences::DefaultFolder() : folder;
}

}  // namespace fc::analytics
