/*
 * Keeps integers in the main preferences under the caller's key; loading a missing key returns the
 * caller's default and stores nothing.
 */
#include "game/flow/DataUtility.h"

#include "engine/prefs/Preferences.h"

void DataUtility::SaveInt(const std::string& key, int value) { fc::Preferences::Main().SetInt(key, value); }

int DataUtility::LoadInt(const std::string& key, int defaultValue) {
    fc::Preferences& prefs = fc::Preferences::Main();
    return prefs.HasKey(key) ? prefs.GetInt(key, defaultValue) : defaultValue;
}
