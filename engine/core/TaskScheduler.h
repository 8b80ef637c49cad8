#pragma once
// Runs the frame tasks of behaviours: starts them, resumes the ones whose wait is over in the task
// pass and the end-of-frame pass, and ends those whose behaviour's object was destroyed or deactivated.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace eng {

class Behaviour;

class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    std::uint64_t Start(Behaviour* owner, Task task);
    void Stop(std::uint64_t id);
    void StopAll(const Behaviour* owner);
    // Resumes every task whose wait is over; endOfFrame selects the EndOfFrame waiters.
    void Step(bool endOfFrame);
    void Clear();
    std::size_t RunningCount() const;

private:
    struct Running {
        std::uint64_t id;
        Handle<Behaviour> owner;
        const Behaviour* ownerRaw;
        std::unique_ptr<detail::TaskRoot> root;
        bool stopped = false;
    };
    bool Resume(Running& r);
    void Sweep();

    std::vector<std::unique_ptr<Running>> running;
    std::uint64_t nextId = 1;
    int stepping = 0;
};

}  // namespace eng
