#pragma once
// Saved integers in the platform's saved preferences.
#include <string>

class DataUtility {
public:
    static void SaveInt(const std::string& key, int value);
    static int LoadInt(const std::string& key, int defaultValue);
};
