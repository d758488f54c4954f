/*
 * Checks that preferences survive being written to prefs.json and read back, and what happens when
 * the file is missing, malformed, unreadable or cannot be written. Most tests change values
 * through one Preferences and then build a second one on the same folder, so the answer has to
 * come from the disk and not from the first one's memory. The fixture supplies the folder and a
 * captured log, whose warnings and errors tell a quiet fallback from a reported failure. The
 * default folder test needs neither and works on the process environment instead.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/prefs/Preferences.h"
#include "support/FinishedProcess.h"
#include "tests/engine/prefs/PrefsTestFolder.h"

using fc::LogLevel;
using fc::Preferences;
namespace fs = std::filesystem;

TEST_F(PrefsTest, ValuesOfEveryTypeSurviveIntoAFreshInstance) {
    {
        // The inner scope destroys this instance before the next one loads, so q can know only
        // what p left on the disk.
        Preferences p(folder);
        p.SetInt("lvl", 7);
        // This spells the smallest int, -2147483648. Written directly, 2147483648 would not fit an
        // int and the expression would have a wider type.
        p.SetInt("low", -2147483647 - 1);
        p.SetFloat("volume", 0.1f);
        // JSON has one number type, so a float without a fraction is the case where its type could
        // get lost on the way.
        p.SetFloat("whole", 3.0f);
        // The literal is split because a hex escape takes in every hex digit that follows it:
        // without the break, the c of "chte" would become part of \xBC.
        p.SetString("name",
                    "Fr\xC3\xBC"
                    "chte \"quoted\"\n");
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
    }
    Preferences q(folder);
    EXPECT_EQ(q.GetInt("lvl", 1), 7);
    EXPECT_EQ(q.GetInt("low"), -2147483647 - 1);
    EXPECT_EQ(q.GetFloat("volume"), 0.1f);
    EXPECT_EQ(q.GetFloat("whole"), 3.0f);
    EXPECT_EQ(q.GetString("name"),
              "Fr\xC3\xBC"
              "chte \"quoted\"\n");
    EXPECT_FALSE(q.HasKey("gone"));
    EXPECT_EQ(Count(LogLevel::Warning) + Count(LogLevel::Error), 0);

    q.DeleteAll();
    // q is still alive here, so DeleteAll must have reached the disk by itself and not through the
    // destructor.
    EXPECT_FALSE(Preferences(folder).HasKey("lvl"));
}

TEST_F(PrefsTest, AValueReadAsAnotherTypeGivesTheDefault) {
    Preferences p(folder);
    // The text would parse as the number 7, yet the getters below answer with their defaults: a
    // value is not converted from one type to another.
    p.SetString("lvl", "7");
    EXPECT_EQ(p.GetInt("lvl", 1), 1);
    EXPECT_EQ(p.GetFloat("lvl", 2.5f), 2.5f);
    p.SetInt("lvl", 7);  // a new type replaces the old
    EXPECT_EQ(Preferences(folder).GetInt("lvl", 1), 7);
}

TEST_F(PrefsTest, AMissingFileGivesTheDefaultsQuietly) {
    Preferences p(folder + "/not-yet");
    EXPECT_EQ(p.GetInt("lvl", 1), 1);
    EXPECT_FALSE(p.HasKey("lvl"));
    EXPECT_TRUE(log->entries.empty());
    p.SetInt("lvl", 2);  // the folder is made on the first save
    EXPECT_EQ(Preferences(folder + "/not-yet").GetInt("lvl", 1), 2);
}

TEST_F(PrefsTest, ValuesThatJsonCannotHoldAreRefusedAndTheFileStaysReadable) {
    Preferences p(folder);
    p.SetFloat("f", 1.5f);
    // JSON has no NaN, and its strings must be valid UTF-8, which the bytes FF FE are not. Each
    // refusal gives one warning and leaves the key as it was: f stays 1.5 and s stays absent.
    p.SetFloat("f", std::nanf(""));
    p.SetString("s", "\xFF\xFE");
    EXPECT_EQ(Count(LogLevel::Warning), 2);
    EXPECT_FALSE(p.HasKey("s"));
    EXPECT_EQ(p.GetFloat("f"), 1.5f);
    // Forget the two expected warnings, so that the last check sees only what the reload logs.
    log->entries.clear();
    EXPECT_EQ(Preferences(folder).GetFloat("f"), 1.5f);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(PrefsTest, AMalformedFileGivesDefaultsOneWarningAndIsKeptAside) {
    const std::string cases[] = {
        "",                        // empty
        "{\"lvl\": 7",             // cut short
        "not json at all",         //
        "[1, 2, 3]",               // wrong top level
        "{\"lvl\": [7]}",          // wrong value type
        "{\"lvl\": true}",         //
        "{\"lvl\": null}",         //
        "{\"lvl\": 99999999999}",  // does not fit an int
        "{\"f\": 1e400}",          // beyond any number the reader can hold
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        log->entries.clear();
        // Remove the copy left by the previous case, so the one checked below must come from this
        // load.
        fs::remove(PathOf("prefs.json.corrupt"));
        WriteText(PathOf("prefs.json"), text);

        Preferences p(folder);
        EXPECT_EQ(p.GetInt("lvl", 1), 1);
        // An ASSERT, because the next lines index entries[0].
        ASSERT_EQ(log->entries.size(), 1u);
        EXPECT_EQ(log->entries[0].level, LogLevel::Warning);
        EXPECT_NE(log->entries[0].text.find(PathOf("prefs.json")), std::string::npos);
        EXPECT_EQ(ReadText(PathOf("prefs.json.corrupt")), text);

        p.SetInt("lvl", 3);  // a new file, the bad one stays aside
        EXPECT_EQ(Preferences(folder).GetInt("lvl", 1), 3);
        EXPECT_EQ(ReadText(PathOf("prefs.json.corrupt")), text);
    }
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverWrittenOverAndEachSaveSaysSo) {
    // One way to make the file unreadable. A false from makeUnreadable skips the case; mend gives
    // access back so the content can be checked, and is null where there is no content to get
    // back.
    struct Case {
        const char* what;
        bool (*makeUnreadable)(const std::string& path);  // false: cannot be shown here
        void (*mend)(const std::string& path);
    };
    const Case cases[] = {
        {"no read permission",
         [](const std::string& path) {
             WriteText(path, "{\"lvl\": 50}");
             fs::permissions(path, fs::perms::none);
             return ::geteuid() != 0;  // the superuser reads it all the same
         },
         [](const std::string& path) { fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write); }},
        {"an I/O error",
         [](const std::string& path) {
             fs::create_symlink("/proc/self/mem", path);  // opens, then every read fails
             return true;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start from an empty folder, so that neither the file nor the symlink of an earlier case
        // is in the way. Removing a symlink leaves its target alone.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string path = PathOf("prefs.json");
        if (!c.makeUnreadable(path)) continue;
        log->entries.clear();
        {
            Preferences p(folder);
            EXPECT_EQ(p.GetInt("lvl", 1), 1);
            ASSERT_EQ(Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log->Contains(path));
            p.SetInt("lvl", 3);
            EXPECT_EQ(p.GetInt("lvl", 1), 3) << "play goes on with the value in memory";
            // SetInt has already tried to save and logged one error; this explicit save fails too
            // and logs the second.
            EXPECT_FALSE(p.Save());
            EXPECT_EQ(Count(LogLevel::Error), 2) << "the change and the explicit save each report it";
        }
        // A malformed file is moved aside, but one that could not be read stays under its own
        // name, since its content may be good.
        EXPECT_FALSE(fs::exists(PathOf("prefs.json.corrupt")));
        if (c.mend) {
            // The file must still say 50 and not the 3 set in memory: neither the two saves nor
            // the destructor may have touched it.
            c.mend(path);
            EXPECT_EQ(Preferences(folder).GetInt("lvl", 1), 50);
        } else {
            // Had a save renamed a new file over this path, it would now be a regular file and no
            // longer a link.
            EXPECT_TRUE(fs::is_symlink(path));
            EXPECT_EQ(fs::read_symlink(path), "/proc/self/mem");
        }
    }
}

TEST_F(PrefsTest, TemporaryFilesOfSavesCutShortAreRemovedAndNeverRead) {
    WriteText(PathOf("prefs.json"), "{\"lvl\": 7}");
    // The number in a temporary file's name is the id of the process saving it. A leftover of a
    // finished process may be deleted, while that of a running one, here the parent process, must
    // stay. The levels 7, 99 and 98 differ so that the value read shows which file it came from.
    const std::string dead = PathOf("prefs.json." + std::to_string(fc::test::IdOfAFinishedProcess()) + ".tmp");
    const std::string living = PathOf("prefs.json." + std::to_string(::getppid()) + ".tmp");  // still saving
    WriteText(dead, "{\"lvl\": 99}");
    WriteText(living, "{\"lvl\": 98}");
    Preferences p(folder);
    EXPECT_EQ(p.GetInt("lvl"), 7);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(living));
    EXPECT_TRUE(log->Contains(dead));
}

TEST_F(PrefsTest, AFolderThatCannotBeMadeLogsAnErrorAndKeepsTheValueInMemory) {
    WriteText(PathOf("file"), "x");
    std::string bad = PathOf("file/prefs-folder");  // its parent is a regular file
    Preferences p(bad);
    // Loading from an impossible folder is as quiet as loading a missing file; the error comes
    // with the first save.
    EXPECT_TRUE(log->entries.empty());
    p.SetInt("lvl", 5);
    EXPECT_EQ(p.GetInt("lvl", 1), 5);
    ASSERT_EQ(Count(LogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(bad + "/prefs.json"));
    EXPECT_FALSE(p.Save());
}

namespace {
// Files may grow to `bytes` only, as on a disk that is nearly full; undone at the end of scope.
class FileSizeLimit {
public:
    // Lowers only the soft limit: the hard one stays, so the destructor can raise the soft limit
    // again without privileges. SIGXFSZ would end the process by default, so it is ignored before
    // the limit is set, and a write past the limit then fails with an error instead.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the signal handler, so no write can meet the low limit while the
    // default action is in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};
}  // namespace

TEST_F(PrefsTest, AWriteThatRunsOutOfSpaceKeepsTheOldFileAndLogsAnError) {
    Preferences p(folder);
    p.SetInt("lvl", 4);
    const std::string before = ReadText(PathOf("prefs.json"));
    {
        // Sixteen bytes of room let a save begin but cannot hold the 4096 characters. The pad
        // stays in memory after its save fails, so saving lvl = 5 has to write it again and fails
        // too, which makes the two errors counted below.
        FileSizeLimit full(before.size() + 16);
        p.SetString("pad", std::string(4096, 'x'));  // half written, then the disk is full
        p.SetInt("lvl", 5);
    }
    // The checks wait until the limit is lifted, because it applies to every file this process
    // writes, a redirected test report included.
    EXPECT_EQ(Count(LogLevel::Error), 2);
    EXPECT_TRUE(log->Contains(PathOf("prefs.json")));
    EXPECT_EQ(p.GetInt("lvl"), 5);
    EXPECT_EQ(ReadText(PathOf("prefs.json")), before);
    EXPECT_EQ(Preferences(folder).GetInt("lvl"), 4);
    int files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1) << "the failed temporary file is cleaned up";
}

TEST(PreferencesFolder, FollowsXdgDataHomeOnlyWhenItIsAbsolute) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A null xdg means the variable is unset, an empty one that it is set to nothing. Both, like a
    // relative path, fall back to .local/share under HOME.
    const Case cases[] = {
        {"/data", "/home/a", "/data/fruitcrowd"},
        {nullptr, "/home/a", "/home/a/.local/share/fruitcrowd"},
        {"", "/home/a", "/home/a/.local/share/fruitcrowd"},
        {"relative/dir", "/home/a", "/home/a/.local/share/fruitcrowd"},
    };
    // Kept as string copies, because a later setenv may invalidate the pointer that getenv
    // returned.
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(Preferences::DefaultFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    if (oldXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(PrefsTest, WritesOffTheFrameReachTheDiskNewestValueLastAndReportFailures) {
    {
        Preferences p(folder);
        p.SetWritesOffTheFrame(true);
        for (int level = 1; level <= 50; ++level) p.SetInt("lvl", level);
        p.SetString("name", "kiwi");
        EXPECT_EQ(p.GetInt("lvl"), 50) << "reads never wait for the disk";
        // Waits for the pending writes, so that another instance can read 50 from the disk while p
        // is still alive.
        p.Flush();
        EXPECT_EQ(Preferences(folder).GetInt("lvl"), 50);
        // No Flush follows, so only the destructor can make sure that 51 is written.
        p.SetInt("lvl", 51);
    }  // the last change is written before the instance goes
    Preferences again(folder);
    EXPECT_EQ(again.GetInt("lvl"), 51);
    EXPECT_EQ(again.GetString("name"), "kiwi");

    // A write that fails on the writer's thread is logged on the caller's, at the next flush.
    WriteText(PathOf("file"), "x");
    Preferences bad(PathOf("file/prefs-folder"));
    bad.SetWritesOffTheFrame(true);
    bad.SetInt("lvl", 5);
    bad.Flush();
    EXPECT_EQ(Count(LogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(PathOf("file/prefs-folder") + "/prefs.json"));
    EXPECT_EQ(bad.GetInt("lvl"), 5);
}
