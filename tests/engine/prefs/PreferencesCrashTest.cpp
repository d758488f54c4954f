// A writer killed at random moments must never lose the saved value: every fresh read sees the
// last value the writer reported as saved, or the one it was writing when it died.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsTestFolder.h"

namespace {

// Child: save increasing levels from `from` on, reporting each one once it is saved. Off the
// frame, a level counts as saved once the writer thread has it on disk.
[[noreturn]] void WriteUntilKilled(const std::string& folder, int from, int reportFd, bool offTheFrame) {
    fc::Preferences p(folder);
    p.SetWritesOffTheFrame(offTheFrame);
    for (int level = from;; ++level) {
        p.SetInt("lvl", level);
        if (offTheFrame) p.Flush();
        ssize_t n = ::write(reportFd, &level, sizeof level);
        (void)n;
    }
}

// Highest level the child reported before it died, or `fallback`.
int LastReported(int fd, int fallback) {
    int best = fallback, level = 0;
    while (::read(fd, &level, sizeof level) == sizeof level) best = std::max(best, level);
    return best;
}

}  // namespace

class PrefsKill : public PrefsTest, public testing::WithParamInterface<bool> {};

TEST_P(PrefsKill, AWriterKilledAtAnyMomentLeavesTheLastSavedValueOrALaterOne) {
    {
        fc::Preferences p(folder);
        p.SetString("pad", std::string(64 * 1024, 'p'));  // big enough that one write is not one step
        p.SetInt("lvl", 0);
    }
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> waitMicros(0, 4000);
    int committed = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteUntilKilled(folder, committed + 1, pipeFds[1], GetParam());
        }
        ::close(pipeFds[1]);
        // Kill it while it is saving: after its first save, at a random moment.
        int first = 0;
        ASSERT_EQ(::read(pipeFds[0], &first, sizeof first), ssize_t(sizeof first)) << "the writer died by itself";
        ::usleep(static_cast<useconds_t>(waitMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        int reported = LastReported(pipeFds[0], first);
        ::close(pipeFds[0]);

        log->entries.clear();
        fc::Preferences fresh(folder);
        ASSERT_TRUE(fresh.HasKey("lvl")) << "round " << round;
        int level = fresh.GetInt("lvl", -1);
        ASSERT_GE(level, reported) << "round " << round;
        ASSERT_LE(level, reported + 1) << "round " << round;
        ASSERT_EQ(fresh.GetString("pad").size(), 64u * 1024u) << "round " << round;
        ASSERT_EQ(Count(fc::LogLevel::Warning) + Count(fc::LogLevel::Error), 0) << "round " << round;
        for (auto& e : std::filesystem::directory_iterator(folder))
            ASSERT_NE(e.path().extension(), ".tmp") << "round " << round << ": the killed save's temporary file stays";
        committed = level;
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("prefs.json.corrupt")));
}

INSTANTIATE_TEST_SUITE_P(OnTheFrameAndOffIt, PrefsKill, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "OffTheFrame" : "OnTheFrame"; });
