/*
 * Passes control directly between nested coroutines and keeps the shared root's leaf on the one
 * that is running. Waits are stored on that root, so a wait inside a sub-task holds up its whole
 * chain.
 */
#include "engine/core/Task.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace eng {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.root != nullptr)
            promise.root->leaf = Handle::from_address(promise.continuation.address());
        return promise.continuation;
    }
    // A task nobody awaits has no continuation, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::SubTaskAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().continuation = parent;
    child.promise().root = parent.promise().root;
    if (parent.promise().root != nullptr) parent.promise().root->leaf = child;
    return child;
}

void Task::SubTaskAwaiter::await_resume() {
    // An exception that ended the sub-task surfaces in the parent, at its co_await.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace detail {
void SetWait(Task::Handle h, WaitState state) {
    if (h.promise().root != nullptr) h.promise().root->wait = std::move(state);
}
double NowGameTime() {
    return Time::timeAsDouble();
}
double NowRealTime() {
    return Time::realtimeSinceStartupAsDouble();
}
std::uint64_t NowFrame() {
    return static_cast<std::uint64_t>(Time::frameCount());
}
}  // namespace detail

}  // namespace eng
