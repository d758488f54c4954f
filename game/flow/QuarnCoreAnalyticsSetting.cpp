/*
 * Turns the asset's fields into the settings the analytics layers take. ToLayerSettings starts
 * from the environment's settings and lays the asset's values over them, checking the record
 * folder and bounding the upload numbers on the way.
 */
#include "game/flow/QuarnCoreAnalyticsSetting.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"

namespace Quarn::Core::Setting {

FC_REGISTER_ASSET(QuarnCoreAnalyticsSetting);

namespace {

// A relative path that stays inside the folder it is taken from.
bool StaysInside(const std::string& relative) {
    std::filesystem::path p(relative);
    // A root name is refused as well, because on Windows a path such as "C:logs" has a drive yet
    // is not absolute.
    if (p.is_absolute() || p.has_root_name()) return false;
    // Normalizing first leaves ".." only where the path really climbs out: "a/../b" becomes "b"
    // and passes, "a/../../b" becomes "../b" and is refused.
    for (const auto& part : p.lexically_normal())
        if (part == "..") return false;
    return true;
}

}  // namespace

void QuarnCoreAnalyticsSetting::Fields(fc::FieldVisitor& v) {
    v.Field("recordFolder", recordFolder);
    v.Field("record", record);
    v.Field("appEventsInitFails", appEventsInitFails);
    v.Field("gameKey", gameKey);
    v.Field("appId", appId);
    v.Field("uploadEndpoint", uploadEndpoint);
    v.Field("uploadBatchSize", uploadBatchSize);
    v.Field("uploadQueueCap", uploadQueueCap);
}

fc::analytics::AnalyticsSettings QuarnCoreAnalyticsSetting::ToLayerSettings(
    const std::string& dataFolder, fc::analytics::AnalyticsSettings environment) const {
    fc::analytics::AnalyticsSettings s = std::move(environment);
    s.folder = dataFolder;
    if (!recordFolder.empty()) {
        if (StaysInside(recordFolder))
            s.folder = (std::filesystem::path(dataFolder) / recordFolder).lexically_normal().string();
        else
            fc::Log::Main().Warning(fc::Format(
                "Analytics: record folder \"{0}\" leaves the data folder; recording beside the saved preferences",
                {recordFolder}));
    }
    s.enabled = record;
    s.failInit = appEventsInitFails;
    // An empty identifier keeps the one that came with the environment.
    if (!gameKey.empty()) s.gameKey = gameKey;
    if (!appId.empty()) s.appId = appId;
    // Copied even when empty, unlike the identifiers, so an endpoint from the environment does not
    // carry over.
    s.uploadEndpoint = uploadEndpoint;
    // Clamped while still signed: -5 becomes 1, whereas a direct cast to size_t would give a huge
    // number.
    s.uploadBatchSize = static_cast<size_t>(std::clamp(uploadBatchSize, 1, 1000));
    s.uploadQueueCap = static_cast<size_t>(std::clamp(uploadQueueCap, 10, 1000000));
    return s;
}

}  // namespace Quarn::Core::Setting
