/*
 * Checks the preference store against real SQLite files in a temporary folder made for each test.
 * Most checks follow one path: set values in one Prefs, commit them with Save(), the end of a
 * frame or closing, then open a second Prefs on the same file and read them back. Some writers run
 * in forked children, so that nothing but the file can carry the values over. The remaining tests
 * hand the store damaged, empty or missing files and look at what it keeps, moves aside and logs.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace eng;
using testsupport::LogCapture;

namespace fs = std::filesystem;

namespace {
class PrefsTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Depends on dir, which has to be declared first.
    std::string file = dir / "prefs.db";
};

// Runs body in a child process and returns its exit status (or -1 when it did not exit normally).
int InChild(const std::function<int()>& body) {
    pid_t pid = fork();
    // The child must leave through _exit; returning would let it go on running the rest of the
    // test program beside the parent.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the first row of SQLite's own check, which is "ok" for a sound database. Otherwise it
// gives the first problem found, or "cannot open" when no row could be read.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Harmless when the prepare failed, since finalizing a null statement does nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}
}  // namespace

TEST_F(PrefsTest, EachTypeRoundTripsThroughTheFile) {
    using namespace std::string_literals;
    // The s suffix on the last text keeps its full length of 10 characters. As a plain literal it
    // would end at the NUL and become "nul", and the test would miss a store that cuts text there.
    const std::string texts[] = {"", "plain", "修车铺 第一间", "two  spaces and a\ttab", "nul\0inside"s};
    const std::int32_t ints[] = {0, -1, 42, INT_MIN, INT_MAX};
    // Edge values: negative zero, 0.1, which has no exact binary form, 3.4e38 close to the largest
    // float, and 1.0e-38, which is below the smallest normal float and would become 0 if such
    // values were flushed.
    const float floats[] = {0.0f, -0.0f, 0.1f, -1234.5f, 3.4e38f, 1.0e-38f};
    {
        Prefs p(file);
        for (std::size_t i = 0; i < std::size(texts); ++i) p.SetString("text." + std::to_string(i), texts[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i) p.SetInt("int." + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            p.SetFloat("float." + std::to_string(i), floats[i]);
        p.Save();
    }
    Prefs p(file);
    // 5 texts, 5 integers and 6 floats make 16 keys; a leftover or lost key would change the
    // number.
    EXPECT_EQ(p.size(), std::size(texts) + std::size(ints) + std::size(floats));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(p.GetString("text." + std::to_string(i), "default"), texts[i]);
        EXPECT_EQ(p.TypeOf("text." + std::to_string(i)), PrefType::String);
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(p.GetInt("int." + std::to_string(i), 7), ints[i]);
        EXPECT_EQ(p.TypeOf("int." + std::to_string(i)), PrefType::Int);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        float f = p.GetFloat("float." + std::to_string(i), 7.0f);
        // -0.0f == 0.0f is true, so the comparison below cannot notice a lost sign.
        EXPECT_EQ(std::signbit(f), std::signbit(floats[i]));
        EXPECT_EQ(f, floats[i]);
        EXPECT_EQ(p.TypeOf("float." + std::to_string(i)), PrefType::Float);
    }
}

TEST_F(PrefsTest, DefaultsAnswerForMissingKeysAndForKeysOfAnotherType) {
    Prefs p(file);
    p.SetInt("coins", 500);
    p.SetString("name", "老王");
    EXPECT_EQ(p.GetInt("missing", -5), -5);
    EXPECT_EQ(p.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(p.GetString("missing", "none"), "none");
    EXPECT_EQ(p.GetInt("missing"), 0);
    EXPECT_EQ(p.GetString("missing"), "");
    // No conversion between number types: coins holds the integer 500, yet asking for a float
    // gives the fallback 1.5, not 500.0.
    EXPECT_EQ(p.GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("coins", "x"), "x");
    EXPECT_EQ(p.GetInt("name", 3), 3);
    EXPECT_FALSE(p.TypeOf("missing").has_value());
    // Setting another type replaces the value and its type, in memory and in the file.
    p.SetFloat("coins", 0.5f);
    p.Save();
    Prefs again(file);
    EXPECT_EQ(again.TypeOf("coins"), PrefType::Float);
    EXPECT_EQ(again.GetInt("coins", -1), -1);
}

TEST_F(PrefsTest, HasDeleteAndDeleteAllReachTheFile) {
    {
        Prefs p(file);
        for (const char* key : {"a", "b", "c"}) p.SetInt(key, 1);
        p.Save();
        EXPECT_TRUE(p.HasKey("b"));
        p.DeleteKey("b");
        // Deleting a key that does not exist must pass quietly and leave the other keys alone.
        p.DeleteKey("never.there");
        EXPECT_FALSE(p.HasKey("b"));
        p.Save();
    }
    {
        Prefs p(file);
        EXPECT_TRUE(p.HasKey("a"));
        EXPECT_FALSE(p.HasKey("b"));
        EXPECT_TRUE(p.HasKey("c"));
        // Everything goes, and what is set after it in the same frame stays.
        p.DeleteAll();
        EXPECT_EQ(p.size(), 0u);
        // The file still holds a and c here. The clearing, the new key and the deletion of c go
        // out in one save and must take effect in the order they were made; clearing last would
        // lose fresh.
        p.SetString("fresh", "yes");
        p.DeleteKey("c");
        p.Save();
    }
    Prefs p(file);
    EXPECT_EQ(p.size(), 1u);
    EXPECT_EQ(p.GetString("fresh"), "yes");
}

TEST_F(PrefsTest, ChangesReachTheFileAtTheEndOfTheFrameThatMadeThem) {
    struct Writer : Behaviour {
        int frames = 0;
        void Update() override { Prefs::Instance().SetInt("frame", ++frames); }
    };
    Runtime runtime;
    Prefs store(file);
    // The two registrations do different jobs: the service is what Prefs::Instance() finds in
    // Writer, and as a subsystem the store takes part in Iterate(), which is where its frame ends.
    runtime.SetService<Prefs>(&store);
    runtime.AddSubsystem(&store);
    GameObject::Create("W")->AddComponent<Writer>();
    for (int i = 0; i < 3; ++i) runtime.Iterate();
    {
        Prefs reader(file);  // a second connection sees only what was committed
        EXPECT_EQ(reader.GetInt("frame"), 3);
    }
    store.SetInt("outside", 1);  // not flushed until a frame ends or someone saves
    {
        Prefs reader(file);
        EXPECT_FALSE(reader.HasKey("outside"));
    }
    // This one frame commits both the value set between frames and the writer's fourth count.
    runtime.Iterate();
    Prefs reader(file);
    EXPECT_EQ(reader.GetInt("outside"), 1);
    EXPECT_EQ(reader.GetInt("frame"), 4);
    // store is declared after runtime and is destroyed before it, so the runtime must let go of
    // its pointer first.
    runtime.RemoveSubsystem(&store);
}

TEST_F(PrefsTest, ValuesPersistAcrossProcesses) {
    // The child ends its frame and exits without tearing anything down, as a game that is swiped away.
    int written = InChild([&] {
        Prefs p(file);
        p.SetInt("coins", 1250);
        p.SetFloat("volume", 0.75f);
        p.SetString("player", "小李");
        p.EndFrame();
        return 0;
    });
    ASSERT_EQ(written, 0);
    {
        Prefs p(file);
        EXPECT_EQ(p.GetInt("coins"), 1250);
        EXPECT_EQ(p.GetFloat("volume"), 0.75f);
        EXPECT_EQ(p.GetString("player"), "小李");
        p.SetInt("coins", 900);
        p.DeleteKey("player");
    }  // closing the store saves it
    // The comparison happens in the child, and its exit status carries the answer: 0 when all
    // three values are right, 1 when not.
    int read = InChild([&] {
        Prefs p(file);
        return p.GetInt("coins") == 900 && !p.HasKey("player") && p.GetFloat("volume") == 0.75f ? 0 : 1;
    });
    EXPECT_EQ(read, 0);
}

TEST_F(PrefsTest, KilledWriterLeavesTheLastCommittedFrameIntact) {
    // A child writes eleven keys a frame, all with the frame's number, and reports each committed frame
    // through a pipe; it is killed mid-stream. Three rounds, each continuing from what the last one left.
    constexpr int KEYS = 10;
    // The frame number found in the file after the last round; the next round has to continue from
    // it.
    int committed = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Prefs p(file);
            // Starts one above the stored frame, so the numbers go on rising across rounds. The
            // loop has no end of its own; the child runs until it is killed or its report fails.
            for (int n = p.GetInt("frame") + 1;; ++n) {
                p.SetInt("frame", n);
                for (int k = 0; k < KEYS; ++k)
                    p.SetString("key." + std::to_string(k),
                                std::string(static_cast<std::size_t>(k), 'x') + std::to_string(n));
                p.EndFrame();
                // Reported only after EndFrame() has returned, so a number in the pipe stands for
                // a finished commit. Status 3 would show up below as a child that was not ended by
                // a signal.
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(3);
            }
        }
        // The parent gives up its copy of the write end. Otherwise the pipe would stay open after
        // the child's death, and the loop that empties it would wait forever instead of seeing the
        // end.
        close(fds[1]);
        int n = 0, last = committed;
        // The rounds run for at least 40, 100 and 160 further frames, so the kill lands at
        // different ages of the file. Together that is 300, well above the 200 demanded at the
        // end.
        const int stopAfter = committed + 40 + 60 * round;
        while (last < stopAfter && read(fds[0], &n, sizeof n) == sizeof n) last = n;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (read(fds[0], &n, sizeof n) == sizeof n) last = n;  // reports still in the pipe
        close(fds[0]);

        EXPECT_EQ(IntegrityCheck(file), "ok");
        LogCapture log;
        Prefs p(file);
        // Opening after a kill is ordinary recovery: it must neither log an error nor treat the
        // file as damaged.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_TRUE(p.quarantinedPath().empty());
        int frame = p.GetInt("frame");
        // The frame being written when the kill came may or may not have been committed; nothing older is
        // lost.
        EXPECT_GE(frame, last);
        EXPECT_LE(frame, last + 1);
        // Key k holds k times x followed by the frame number, so in frame 57 key.3 is "xxx57". If
        // part of a frame had been committed, some key would carry a different number from the
        // counter.
        for (int k = 0; k < KEYS; ++k)
            EXPECT_EQ(p.GetString("key." + std::to_string(k)),
                      std::string(static_cast<std::size_t>(k), 'x') + std::to_string(frame))
                << "key " << k << " is from another frame than the frame counter";
        committed = frame;
    }
    EXPECT_GT(committed, 200);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    std::string validHeaderOnly;
    {
        Prefs p(dir / "source.db");
        // Appended rather than "k" + string: GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
        for (int i = 0; i < 200; ++i)
            p.SetString(std::string("k").append(std::to_string(i)), std::string(100, 'v'));
    }
    // The first 1024 bytes of a store with about 20,000 characters of values: the file begins like
    // a real database, but most of its content is gone.
    validHeaderOnly = testsupport::ReadFile(dir / "source.db").substr(0, 1024);
    std::string noise;
    // A fixed formula instead of random numbers, so a failure can be repeated. The first two bytes
    // are 13 and 7932 & 0xff = 252.
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919 + 13) & 0xff);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"text", "coins=500\nplayer=somebody\n"},
        {"noise", noise},
        {"truncated database", validHeaderOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir / (std::string(c.name) + ".db");
        testsupport::WriteFile(path, c.bytes);
        LogCapture log;
        {
            Prefs p(path);
            EXPECT_EQ(p.size(), 0u);
            ASSERT_FALSE(p.quarantinedPath().empty());
            EXPECT_NE(p.quarantinedPath(), path);
            std::string error = log.Find(LogLevel::Error, path);
            EXPECT_NE(error.find("damaged"), std::string::npos) << error;
            EXPECT_NE(error.find(p.quarantinedPath()), std::string::npos) << "the message says where it went";
            EXPECT_EQ(testsupport::ReadFile(p.quarantinedPath()), c.bytes) << "the damaged file was altered";
            p.SetInt("coins", 10);  // and the new store works
        }
        // The second start must find a normal store: the damaged file was replaced, so nothing is
        // moved aside again.
        Prefs reopened(path);
        EXPECT_EQ(reopened.GetInt("coins"), 10);
        EXPECT_TRUE(reopened.quarantinedPath().empty());
    }
}

TEST_F(PrefsTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    std::vector<std::string> moved;
    for (int i = 0; i < 3; ++i) {
        // Puts damage back at the same path, over the working store that the previous round left
        // there. Each copy has its own text, so the check after the loop can tell them apart.
        testsupport::WriteFile(file, "not a database, copy " + std::to_string(i));
        Prefs p(file);
        moved.push_back(p.quarantinedPath());
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(testsupport::ReadFile(moved[static_cast<std::size_t>(i)]),
                  "not a database, copy " + std::to_string(i));
}

TEST_F(PrefsTest, EmptyFileAndMissingFolderAreAFreshStoreNotDamage) {
    testsupport::WriteFile(file, "");  // what a crash during the very first start can leave
    LogCapture log;
    {
        Prefs p(file);
        EXPECT_TRUE(p.quarantinedPath().empty());
        p.SetInt("a", 1);
    }
    // Neither new nor new/folder exists; opening the store has to create both levels.
    std::string nested = dir / "new/folder/prefs.db";
    {
        Prefs p(nested);
        p.SetInt("b", 2);
    }
    EXPECT_EQ(Prefs(file).GetInt("a"), 1);
    EXPECT_EQ(Prefs(nested).GetInt("b"), 2);
    // The log capture covers all four openings, so neither the empty file nor the missing folders
    // may be reported as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
