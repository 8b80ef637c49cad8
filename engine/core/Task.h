#pragma once
// Frame tasks: C++20 coroutines stepped by the runtime once per frame, after the Update pass (or at the
// end of the frame for EndOfFrame). A task runs on a behaviour and stops when the behaviour's object is
// destroyed or deactivated. A task may await another Task, which then runs in its place until it ends.
//
//   Task Blink(Light* light) {
//       for (;;) { light->Toggle(); co_await WaitSeconds{0.5f}; }
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

// Anything a task can wait for to finish (scene operations, web requests).
class Awaitable {
public:
    virtual ~Awaitable() = default;
    virtual bool IsDone() const = 0;
};

namespace detail {
enum class WaitKind { None, NextFrame, GameTime, RealTime, Predicate, EndOfFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::uint64_t frame = 0;
    std::function<bool()> predicate;
};

struct TaskRoot;
}  // namespace detail

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::TaskRoot* root = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (handle) handle.destroy();
    }

    // Awaiting a task runs it as a sub-task of the awaiting one.
    struct SubTaskAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };
    SubTaskAwaiter operator co_await() && { return SubTaskAwaiter{handle}; }

    Handle release() { return std::exchange(handle, {}); }
    bool valid() const { return static_cast<bool>(handle); }

private:
    Handle handle;
};

namespace detail {
struct TaskRoot {
    Task::Handle top;   // the coroutine started on the behaviour
    Task::Handle leaf;  // the innermost sub-task currently running
    WaitState wait;
};

void SetWait(Task::Handle h, WaitState state);
double NowGameTime();
double NowRealTime();
std::uint64_t NowFrame();

template <class Derived>
struct WaitAwaiterBase {
    bool await_ready() noexcept { return false; }
    void await_resume() noexcept {}
};
}  // namespace detail

// Resumes in the next frame.
struct NextFrame : detail::WaitAwaiterBase<NextFrame> {
    void await_suspend(Task::Handle h) {
        detail::SetWait(h, {detail::WaitKind::NextFrame, 0, detail::NowFrame(), {}});
    }
};

// Resumes once the given seconds of scaled game time have passed (never while the time scale is 0).
struct WaitSeconds : detail::WaitAwaiterBase<WaitSeconds> {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(Task::Handle h) {
        detail::SetWait(h, {detail::WaitKind::GameTime, detail::NowGameTime() + seconds, 0, {}});
    }
};

// Resumes once the given seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds : detail::WaitAwaiterBase<WaitRealSeconds> {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(Task::Handle h) {
        detail::SetWait(h, {detail::WaitKind::RealTime, detail::NowRealTime() + seconds, 0, {}});
    }
};

// Resumes in the first task pass, this frame's included, in which the predicate answers true.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() { return predicate(); }
    void await_suspend(Task::Handle h) {
        detail::SetWait(h, {detail::WaitKind::Predicate, 0, 0, std::move(predicate)});
    }
    void await_resume() noexcept {}
};

// Resumes at the end of the current frame, after rendering and the GUI passes.
struct EndOfFrame : detail::WaitAwaiterBase<EndOfFrame> {
    void await_suspend(Task::Handle h) {
        detail::SetWait(h, {detail::WaitKind::EndOfFrame, 0, detail::NowFrame(), {}});
    }
};

// Waits for an asynchronous operation (kept alive while waited on).
inline WaitUntil WaitFor(std::shared_ptr<Awaitable> op) {
    return WaitUntil([op = std::move(op)] { return op == nullptr || op->IsDone(); });
}
template <class T>
WaitUntil WaitFor(std::shared_ptr<T> op) {
    return WaitFor(std::static_pointer_cast<Awaitable>(std::move(op)));
}

}  // namespace eng
