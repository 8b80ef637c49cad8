// The store when its file cannot simply be opened: held by another program, read-only, on a disk
// that refuses writes, a folder at its path. Each works on a real SQLite file; the full disk comes from
// a file layer that fails writes under this test's folder while `diskFull` is set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/Prefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace eng;
using testsupport::LogCapture;
namespace fs = std::filesystem;

namespace {
// A file layer over the default one whose writes fail as on a full disk, for files under `prefix`.
struct FullDiskVfs {
    // Null until Install() has run, which makes it the installed flag as well as the layer that
    // calls are passed on to.
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline std::string prefix;
    // Read at the moment of each write, so switching it also affects files that are already open.
    // Which files it applies to is settled earlier, when they are opened.
    static inline bool diskFull = false;

    // SQLite allocates one block of szOsFile bytes per open file and hands it over as an
    // sqlite3_file*. base has to stay the first member for the cast in Of() to hold, and the
    // default layer's own file object sits directly behind this struct in the same block.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool guarded;
    };
    static inline sqlite3_io_methods methods{};

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static bool Failing(sqlite3_file* f) { return diskFull && Of(f)->guarded; }

    static void Install() {
        // SetUp() calls this for each test. A second run would find this layer as the default and
        // store it in real, and xOpen would then call itself without end.
        if (real != nullptr) return;
        real = sqlite3_vfs_find(nullptr);
        // The copy keeps the default layer's other functions, such as delete and access; only the
        // name, the file size and xOpen are replaced.
        vfs = *real;
        vfs.zName = "fulldisk";
        // Room for both objects: this struct first, then as many bytes as the default layer asks
        // for.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
            File* f = Of(file);
            // f + 1 is the first byte after this struct, where the default layer's file object
            // begins.
            f->real = reinterpret_cast<sqlite3_file*>(f + 1);
            // As on a real full disk, an empty file can still be made; writing to it fails.
            f->guarded =
                name != nullptr && !prefix.empty() && std::strncmp(name, prefix.c_str(), prefix.size()) == 0;
            int rc = real->xOpen(real, name, f->real, flags, outFlags);
            // SQLite calls xClose on a file whose pMethods is set, even after a failed open. Null
            // keeps it from closing a file that was not opened.
            f->base.pMethods = rc == SQLITE_OK ? &methods : nullptr;
            return rc;
        };
        // Version 3 tells SQLite that the shared-memory functions (from version 2) and
        // xFetch/xUnfetch (from version 3) are present. The write-ahead log normally needs the
        // shared-memory ones, so with a lower number the store could not use its log in the usual
        // way.
        methods.iVersion = 3;
        methods.xClose = [](sqlite3_file* f) { return Of(f)->real->pMethods->xClose(Of(f)->real); };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Of(f)->real->pMethods->xRead(Of(f)->real, b, n, o);
        };
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            if (Failing(f)) return SQLITE_FULL;
            return Of(f)->real->pMethods->xWrite(Of(f)->real, b, n, o);
        };
        // Truncating passes through even while the disk is full, since cutting a file needs no new
        // space.
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
            return Of(f)->real->pMethods->xTruncate(Of(f)->real, s);
        };
        methods.xSync = [](sqlite3_file* f, int fl) {
            if (Failing(f)) return SQLITE_IOERR_FSYNC;
            return Of(f)->real->pMethods->xSync(Of(f)->real, fl);
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
            return Of(f)->real->pMethods->xFileSize(Of(f)->real, s);
        };
        methods.xLock = [](sqlite3_file* f, int l) { return Of(f)->real->pMethods->xLock(Of(f)->real, l); };
        methods.xUnlock = [](sqlite3_file* f, int l) {
            return Of(f)->real->pMethods->xUnlock(Of(f)->real, l);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return Of(f)->real->pMethods->xCheckReservedLock(Of(f)->real, r);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return Of(f)->real->pMethods->xFileControl(Of(f)->real, op, a);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return Of(f)->real->pMethods->xSectorSize(Of(f)->real); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Of(f)->real->pMethods->xDeviceCharacteristics(Of(f)->real);
        };
        methods.xShmMap = [](sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
            // Only a call that may grow the shared memory file fails. Mapping a region that
            // already exists takes no space and still works.
            if (Failing(f) && extend) return SQLITE_IOERR_SHMSIZE;
            return Of(f)->real->pMethods->xShmMap(Of(f)->real, pg, sz, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return Of(f)->real->pMethods->xShmLock(Of(f)->real, o, n, fl);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { Of(f)->real->pMethods->xShmBarrier(Of(f)->real); };
        methods.xShmUnmap = [](sqlite3_file* f, int d) {
            return Of(f)->real->pMethods->xShmUnmap(Of(f)->real, d);
        };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return Of(f)->real->pMethods->xFetch(Of(f)->real, o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Of(f)->real->pMethods->xUnfetch(Of(f)->real, o, p);
        };
        // The 1 makes this the default layer, so connections opened without naming a layer go
        // through it from now on. It stays registered for the rest of the process; between tests
        // it is kept harmless by the flag and the prefix.
        sqlite3_vfs_register(&vfs, 1);
    }
};

class PrefsFaultsTest : public ::testing::Test {
protected:
    // dir is a member and exists before SetUp() runs, so its path can serve as the prefix. The
    // prefix must be set before a store is opened, because a file is marked as guarded only in
    // xOpen.
    void SetUp() override {
        FullDiskVfs::Install();
        FullDiskVfs::prefix = dir.path().string();
        FullDiskVfs::diskFull = false;
    }
    // The statics outlive the fixture. An empty prefix guards nothing, so files opened after this
    // test are not affected by it.
    void TearDown() override {
        FullDiskVfs::diskFull = false;
        FullDiskVfs::prefix.clear();
    }
    // The values are in the file when this returns, because p is closed at the end of the function
    // and closing saves. No connection is left open that could disturb the test.
    void Seed(int coins) {
        Prefs p(file);
        p.SetInt("coins", coins);
        p.SetString("player", "小李");
    }
    // Reads an integer over a separate connection, without involving Prefs. It returns -1 when the
    // file cannot be opened or the key has no row, so an expected value of -1 would prove nothing.
    static int Stored(const std::string& path, const char* key) {
        sqlite3* db = nullptr;
        int value = -1;
        // Past the full-disk layer: this reads what the file holds.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key=?1;", -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        // The handle is closed even after a failed open, since SQLite usually hands one out in
        // that case too.
        sqlite3_close(db);
        return value;
    }
    // Counts the direct entries of the test folder, not those inside subfolders. A log, lock or
    // moved copy next to the store would raise the number.
    std::size_t Siblings() const {
        std::size_t n = 0;
        for ([[maybe_unused]] auto& entry : fs::directory_iterator(dir.path())) ++n;
        return n;
    }

    testsupport::TempDir dir;
    // Built from dir, so it has to be declared after it.
    std::string file = dir / "prefs.db";
};

// Runs body in a child process (as an ordinary user when the tests run as root, so that file modes
// hold) and returns its exit status, or -1.
int AsOrdinaryUser(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. Status 90 means that this step failed and body did not run.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // _exit ends the child without running exit handlers or flushing buffers inherited from
        // the test program.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST_F(PrefsFaultsTest, AStoreHeldByAnotherProgramIsWaitedForAndThenRead) {
    Seed(1234);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode a connection keeps its file lock after COMMIT, until it is closed.
    // The update changes no value; it is there so that the lock is really taken.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE prefs SET value=value WHERE key='coins'; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    Prefs p(file);
    EXPECT_EQ(p.state(), PrefsState::Waiting);
    EXPECT_FALSE(p.ready());
    EXPECT_TRUE(p.quarantinedPath().empty()) << "a busy store is no damage";
    EXPECT_EQ(log.Find(LogLevel::Error, "damaged"), "");
    EXPECT_NE(log.Find(LogLevel::Error, "in use by another program"), "");
    // Twenty forced attempts against a lock that is still held: the state must not change and the
    // error must not be repeated.
    for (int frame = 0; frame < 20; ++frame) {
        p.RetryNow();
        p.EndFrame();
    }
    EXPECT_EQ(p.state(), PrefsState::Waiting);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once, not once a frame";

    // Set before the file has ever been read. Once the store opens, this value has to be merged
    // with the stored coins and player rather than replace them or be lost.
    p.SetString("set.while.waiting", "kept");
    sqlite3_close(holder);
    // The retry and the end of the frame go together; the state is checked only after both.
    p.RetryNow();
    p.EndFrame();
    EXPECT_EQ(p.state(), PrefsState::Saving);
    EXPECT_TRUE(p.ready());
    EXPECT_EQ(p.GetInt("coins"), 1234);
    EXPECT_EQ(p.GetString("player"), "小李");
    EXPECT_EQ(p.GetString("set.while.waiting"), "kept");
    EXPECT_EQ(p.faultCount(), 0) << "waiting is no loss of progress";
    p.Save();
    EXPECT_EQ(Stored(file, "coins"), 1234);
}

TEST_F(PrefsFaultsTest, AReadOnlyStoreIsReadAndPlayedWithoutSaving) {
    struct Case {
        const char* name;
        bool logLeftBehind;  // a killed game leaves its last frames in the write-ahead log
    };
    for (const Case& c : {Case{"closed cleanly", false}, Case{"killed writer", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "ro");
        fs::create_directories(dir / "ro");
        const std::string store = dir / "ro/prefs.db";
        pid_t writer = fork();
        // The inner block matters because _exit runs no destructors. In the clean case p is closed
        // at the end of the block; in the other case SIGKILL strikes while p is still open, after
        // the frame was committed.
        if (writer == 0) {
            {
                Prefs p(store);
                p.SetInt("coins", 4321);
                p.EndFrame();
                if (c.logLeftBehind) kill(getpid(), SIGKILL);
            }
            _exit(0);
        }
        waitpid(writer, nullptr, 0);
        // Makes sure the setup is what the case claims: a log with content after the kill, none or
        // an empty one after a clean close.
        ASSERT_EQ(fs::exists(store + "-wal") && fs::file_size(store + "-wal") > 0, c.logLeftBehind);
        // The child may run as another user, who must be able to pass through the temporary folder
        // to reach the store.
        chmod(dir.path().c_str(), 0755);
        // Files first, then the folder. With mode 0555 on the folder an ordinary user can create
        // nothing in it, so no new log or shared memory file can appear beside the store.
        for (auto& entry : fs::directory_iterator(dir / "ro")) chmod(entry.path().c_str(), 0444);
        chmod((dir / "ro").c_str(), 0555);
        // The checks run in a child, so they report through the exit status: 10 or more is 10 plus
        // the unexpected state, 2 a wrong value, 3 a store moved aside, 4 a wrong fault count and
        // 5 an error that was not logged exactly once.
        const int result = AsOrdinaryUser([&] {
            LogCapture log;
            Prefs p(store);
            if (p.state() != PrefsState::ReadOnly) return 10 + static_cast<int>(p.state());
            if (p.GetInt("coins") != 4321) return 2;
            if (!p.quarantinedPath().empty()) return 3;
            if (p.faultCount() != 1) return 4;
            p.SetInt("coins", 1);
            for (int frame = 0; frame < 30; ++frame) p.EndFrame();
            if (log.Count(LogLevel::Error) != 1) return 5;
            return 0;
        });
        // Write permission on the folder is needed again, or remove_all in the next round could
        // not delete the files.
        chmod((dir / "ro").c_str(), 0755);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Stored(store, "coins"), 4321) << "the file is as it was";
    }
}

TEST_F(PrefsFaultsTest, AFullDiskAtStartKeepsProgressInMemoryAndWritesItOnceSpaceIsBack) {
    Seed(1234);
    // Set after seeding and before the store opens, so the values are on disk but the store meets
    // failing writes from its first moment.
    FullDiskVfs::diskFull = true;
    LogCapture log;
    {
        Prefs p(file);
        EXPECT_EQ(p.state(), PrefsState::NotSaving);
        EXPECT_TRUE(p.quarantinedPath().empty()) << "a full disk is no damage";
        EXPECT_EQ(p.GetInt("coins"), 1234) << "what was saved is read";
        EXPECT_EQ(p.faultCount(), 1);
        p.SetInt("coins", 4321);
        for (int frame = 0; frame < 50; ++frame) {
            p.RetryNow();
            p.EndFrame();
        }
        // The new value lives in memory only; the file still holds the seeded one after 50 failed
        // attempts.
        EXPECT_EQ(Stored(file, "coins"), 1234);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "said once, not once a frame";

        FullDiskVfs::diskFull = false;
        p.RetryNow();
        p.EndFrame();
        EXPECT_EQ(p.state(), PrefsState::Saving);
        EXPECT_EQ(Stored(file, "coins"), 4321);
        EXPECT_EQ(p.GetString("player"), "小李");
    }
    // The block above has closed the first store, so this one can only get its value from the
    // file.
    EXPECT_EQ(Prefs(file).GetInt("coins"), 4321) << "the next start has the progress";
}

TEST_F(PrefsFaultsTest, ADiskThatFillsDuringPlayIsToldOnceAndWrittenWhenItEmpties) {
    Prefs p(file);
    p.SetInt("coins", 10);
    p.EndFrame();
    LogCapture log;
    // The store is already open here. Its files were marked as guarded when they were opened, so
    // the flag takes effect on the next write.
    FullDiskVfs::diskFull = true;
    for (int frame = 1; frame <= 100; ++frame) {
        p.SetInt("coins", 10 + frame);
        p.RetryNow();
        p.EndFrame();
    }
    EXPECT_EQ(p.state(), PrefsState::NotSaving);
    EXPECT_EQ(p.faultCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    FullDiskVfs::diskFull = false;
    p.RetryNow();
    p.EndFrame();
    EXPECT_EQ(p.state(), PrefsState::Saving);
    // The last of the 100 failed frames set 10 + 100 = 110, so the newest value is written once
    // there is space.
    EXPECT_EQ(Stored(file, "coins"), 110);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(PrefsFaultsTest, AFolderAtThePathIsLeftAloneWithAClearError) {
    fs::create_directories(file);
    testsupport::WriteFile(dir / "prefs.db/mine.txt", "not the game's");
    LogCapture log;
    {
        Prefs p(file);
        EXPECT_EQ(p.state(), PrefsState::Unavailable);
        EXPECT_EQ(p.faultCount(), 1);
        EXPECT_TRUE(p.quarantinedPath().empty());
        p.SetInt("coins", 5);  // played in memory
        EXPECT_EQ(p.GetInt("coins"), 5);
        for (int frame = 0; frame < 30; ++frame) p.EndFrame();
    }
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(testsupport::ReadFile(dir / "prefs.db/mine.txt"), "not the game's");
    // The one entry is the folder named prefs.db itself.
    EXPECT_EQ(Siblings(), 1u) << "nothing moved or made beside it";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Find(LogLevel::Error, "is a folder").find(file), std::string::npos);
}

TEST_F(PrefsFaultsTest, ACheckpointLeavesTheProgressInTheMainFile) {
    Prefs p(file);
    // About 10,000 characters of values, so the frame puts a good amount of data into the log
    // before the checkpoint.
    for (int i = 0; i < 50; ++i) p.SetString("k" + std::to_string(i), std::string(200, 'x'));
    p.SetInt("coins", 777);
    p.EndFrame();
    ASSERT_GT(fs::file_size(file + "-wal"), 0u) << "the frame went to the log first";
    // A checkpoint copies the log into the main file. The size of 0 checked next shows that the
    // log is also cut, not just marked as reusable.
    p.Checkpoint();
    EXPECT_EQ(fs::file_size(file + "-wal"), 0u);
    // The main file alone, as if the log were lost.
    fs::copy_file(file, dir / "main-only.db");
    EXPECT_EQ(Stored(dir / "main-only.db", "coins"), 777);
    p.SetInt("coins", 778);
    p.OnQuit();
    // copy_file refuses to overwrite, so the first copy has to go. p is still open at this point:
    // the data must be in the main file because of OnQuit(), not because the store was closed.
    fs::remove(dir / "main-only.db");
    fs::copy_file(file, dir / "main-only.db");
    EXPECT_EQ(Stored(dir / "main-only.db", "coins"), 778) << "quitting checkpoints too";
}
