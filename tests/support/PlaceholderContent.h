#pragma once
// The game's content with the two hand-made first levels it had before the real levels came:
// the tests that play those layouts (a hammer at 31 m, the juice bar of "Level 1", the scale of
// "Level 2") run on a copy of content/ with tests/fixtures/placeholder-content laid over it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/RunGame.h"

namespace fc::test {

inline const std::string& PlaceholderContent() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        fs::path dir = FreshFolder("fc-placeholder-content");
        fs::copy(SourcePath("content"), dir, fs::copy_options::recursive);
        fs::copy(SourcePath("tests/fixtures/placeholder-content"), dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        static const std::string kept = dir.string();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(kept, ec);
        });
        return kept;
    }();
    return root;
}

}  // namespace fc::test
