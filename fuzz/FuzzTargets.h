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
// A course element's template, stood on the first level's track just ahead of the running crowd
// and stepped; the crowd's lists and weight must still agree.
std::string CourseElementTarget(const uint8_t* data, size_t size);
// An edit-mode command file, applied to a new scene and to a shipped one: every scene it saves
// loads back as it was saved.
std::string EditScriptTarget(const uint8_t* data, size_t size);
// The outbox's three files (outbox.jsonl, outbox.state, install-id) and a list of moves (push,
// deliver, deliver refused, restart), NUL between: nothing waiting is lost, nothing delivered
// comes back, no id is given twice or a number the files had seen, every number is in range.
std::string OutboxTarget(const uint8_t* data, size_t size);

}  // namespace fc::fuzz
