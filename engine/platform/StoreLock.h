#pragma once
// One game per store: an exclusive lock on a file beside the preferences store, held for the life of
// the process. The kernel lets go of it when the process ends in any way, so a killed game never
// leaves its store locked. The engine takes it before it opens the store.
#include <memory>
#include <string>

namespace eng {

class StoreLock {
public:
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // The lock for the store at `storePath`, or null when another process holds it; `holder` then
    // says which, as well as the lock file can tell.
    static std::unique_ptr<StoreLock> Acquire(const std::string& storePath, std::string* holder = nullptr);
    static std::string LockPath(const std::string& storePath) { return storePath + ".lock"; }

private:
    explicit StoreLock(int fd) : fd(fd) {}
    int fd;
};

}  // namespace eng
