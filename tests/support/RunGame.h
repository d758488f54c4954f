#pragma once
// Runs the game binary headless and reads its JSON report.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fc::test {

struct GameRun {
    int exitCode = -1;
    nlohmann::json report;
    std::string output;  // standard error and any non-report output
};

// A new folder under the temporary directory, removed when the test program ends, so runs leave
// nothing behind however a test exits its body.
inline std::filesystem::path FreshFolder(const std::string& stem) {
    struct Made {
        std::vector<std::filesystem::path> folders;
        ~Made() {
            std::error_code ec;
            for (const auto& f : folders) std::filesystem::remove_all(f, ec);
        }
    };
    static Made made;
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(p);
    made.folders.push_back(p);
    return p;
}

// `args` are appended after --headless; the report goes to a temporary file. `env` ("NAME=value
// ...") is set for the run; `binary` is the game's own unless another is named.
inline GameRun RunGame(const std::string& args, const std::string& env = "",
                       const std::string& binary = FC_GAME_BINARY) {
    GameRun run;
    auto dir = FreshFolder("fc-run");
    auto reportPath = dir / "report.json";
    auto errPath = dir / "stderr.txt";
    std::string cmd = (env.empty() ? "" : "env " + env + " ") + "'" + binary + "' --headless " + args + " --report '" +
                      reportPath.string() + "' 2>'" + errPath.string() + "'";
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* f = std::fopen(errPath.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) run.output.append(buf, n);
        std::fclose(f);
    }
    if (FILE* f = std::fopen(reportPath.c_str(), "r")) {
        try {
            run.report = nlohmann::json::parse(f);
        } catch (const nlohmann::json::parse_error&) {
        }
        std::fclose(f);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return run;
}

inline std::string SourcePath(const std::string& relative) { return std::string(FC_SOURCE_DIR) + "/" + relative; }

}  // namespace fc::test
