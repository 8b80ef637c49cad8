#include "engine/platform/StoreLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/TempDir.h"

using eng::StoreLock;

// The lock goes with its process: while a process holds it, another is refused and told which
// process holds it; once that process is killed, the store is free at once.
TEST(StoreLockTest, HeldByOneProcessUntilItEndsHoweverItEnds) {
    testsupport::TempDir dir;
    const std::string store = dir / "prefs.db";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    if (holder == 0) {
        auto lock = StoreLock::Acquire(store);
        char ok = lock ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    std::string who;
    EXPECT_EQ(StoreLock::Acquire(store, &who), nullptr);
    EXPECT_EQ(who, "process " + std::to_string(holder));
    EXPECT_NE(StoreLock::Acquire(dir / "other.db"), nullptr) << "another store is another lock";

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    auto mine = StoreLock::Acquire(store);
    EXPECT_NE(mine, nullptr) << "a killed game leaves nothing locked";
    EXPECT_EQ(StoreLock::Acquire(store), nullptr) << "within one process too";
    mine.reset();
    EXPECT_NE(StoreLock::Acquire(store), nullptr);
    close(ready[0]);
    close(ready[1]);
}
