#include "engine/platform/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace eng {

StoreLock::~StoreLock() {
    if (fd >= 0) close(fd);
}

std::unique_ptr<StoreLock> StoreLock::Acquire(const std::string& storePath, std::string* holder) {
    const std::string lockPath = LockPath(storePath);
    bool writable = true;
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder that cannot be written takes no lock file: the store itself is locked (the game
        // then only reads it, so SQLite's own locks on it are not in play).
        writable = false;
        fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) fd = open(storePath.c_str(), O_RDONLY | O_CLOEXEC);
        // Neither a lock file nor a store: nothing can be written, so there is nothing to guard.
        if (fd < 0) return std::unique_ptr<StoreLock>(new StoreLock(-1));
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (holder != nullptr) {
            char buf[32] = {};
            const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
            std::string_view pid(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.remove_suffix(1);
            *holder = pid.empty() ? "another process" : "process " + std::string(pid);
        }
        close(fd);
        return nullptr;
    }
    if (writable) {
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) == 0) {
            [[maybe_unused]] ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
    return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

}  // namespace eng
