#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/data/ContentDatabase.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {
// Every content file of the game, damaged in many small ways: loading reports errors and goes on,
// and never crashes or hangs.
std::string Damage(const std::string& text, std::mt19937& rng) {
    std::string s = text;
    int edits = 1 + static_cast<int>(rng() % 4);
    const std::string pieces[] = {"{",    "}",  "[",    "]",    "\"",    ",",  ":",
                                  "null", "-1", "1e40", "true", "\"x\"", "{}", "[]"};
    // Erasing can use up the whole text, and a remainder by a size of zero is undefined, so the
    // loop stops once the text is empty.
    for (int i = 0; i < edits && !s.empty(); ++i) {
        size_t at = rng() % s.size();
        switch (rng() % 3) {
            // Takes out 1 to 8 characters; erase stops at the end of the text by itself when fewer
            // are left.
            case 0: s.erase(at, 1 + rng() % 8); break;
            case 1: s.insert(at, pieces[rng() % std::size(pieces)]); break;
            // Overwrites one character with the first of a piece, so the length stays the same:
            // "null" puts in just an n.
            default: s[at] = pieces[rng() % std::size(pieces)][0]; break;
        }
    }
    return s;
}
// The same file with one value swapped for a value of another kind.
std::string SwapAValue(const std::string& text, std::mt19937& rng) {
    // With false as the last argument, parse gives a discarded value for bad text instead of
    // throwing.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return text;
    const nlohmann::json kinds[] = {nullptr,
                                    5,
                                    -1.5,
                                    "text",
                                    true,
                                    nlohmann::json::array(),
                                    nlohmann::json::object(),
                                    nlohmann::json::array({1, "a"}),
                                    4000000000.0,
                                    -99};
    for (int i = 0; i < 3; ++i) {
        // Gathered anew each time: a swap frees whatever stood below the swapped value.
        std::vector<nlohmann::json*> nodes;
        // The walk starts at the document itself, so the root can be picked too and the whole file
        // may become, say, the number 5.
        std::vector<nlohmann::json*> stack{&doc};
        while (!stack.empty()) {
            nlohmann::json* n = stack.back();
            stack.pop_back();
            nodes.push_back(n);
            if (n->is_structured())
                for (auto& child : *n) stack.push_back(&child);
        }
        *nodes[rng() % nodes.size()] = kinds[rng() % std::size(kinds)];
    }
    return doc.dump();
}
}  // namespace

TEST(MangledFiles, DamagedScenesAndSettingsNeverCrashTheLoader) {
    const std::filesystem::path source = std::filesystem::path(FC_SOURCE_DIR) / "content";
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(source)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        files.push_back({e.path().lexically_relative(source).generic_string(),
                         std::string(std::istreambuf_iterator<char>(in), {})});
    }
    ASSERT_FALSE(files.empty());
    const char* seed = std::getenv("FC_MANGLE_SEED");
    std::mt19937 rng(seed ? static_cast<unsigned>(std::atoi(seed)) : 12345u);
    // FC_MANGLE_ROUNDS raises the count for a longer soak.
    const char* env = std::getenv("FC_MANGLE_ROUNDS");
    const int rounds = env ? std::max(1, std::atoi(env)) : 120;
    for (int round = 0; round < rounds; ++round) {
        test::TempContent content;
        for (auto& [rel, text] : files) {
            int how = static_cast<int>(rng() % 4);
            content.Write(rel, how == 0 ? Damage(text, rng) : how == 1 ? SwapAValue(text, rng) : text);
        }
        test::TestWorld t;
        ContentDatabase db(t.world, content.path);
        // A hundred levels loaded at once would measure memory, not the loader: each round loads
        // every other scene and a tenth of the levels, in turn, so each level is met many times.
        int level = 0;
        for (auto& [rel, text] : files) {
            if (rel.rfind("scenes/", 0) != 0) continue;
            std::string name = rel.substr(7, rel.size() - 7 - 5);
            if (name.rfind("Level ", 0) == 0 && level++ % 10 != round % 10) continue;
            t.world.LoadScene(name, LoadMode::Additive);
        }
        t.Frames(3);
        for (auto& [rel, text] : files)
            if (rel.rfind("settings/", 0) == 0 || rel.rfind("materials/", 0) == 0) db.LoadAsset(rel);
    }
    SUCCEED();
}
