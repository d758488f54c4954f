#pragma once
// Our fuzz targets. Each takes one input and returns "" when the game behaved, else what went
// wrong; crashes, leaks and undefined behaviour are the sanitizers' to report. The libFuzzer
// entry (FuzzEntry.cpp) and the regression test of kept findings call the same functions.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fc::fuzz {

// Scratch folders under $TMPDIR, made once per process.
void SetUpScratch();

// prefs.json as the input: load, save, reload; what was read must survive the round trip.
std::string PreferencesTarget(const uint8_t* data, size_t size);
// The headless runner's input-script file, read and then applied to an empty world.
std::string InputScriptTarget(const uint8_t* data, size_t size);
// Up to three files separated by NUL bytes: a scene, a template and a settings asset, loaded
// beside the game's own content and stepped for a few frames.
std::string ContentTarget(const uint8_t* data, size_t size);

}  // namespace fc::fuzz
