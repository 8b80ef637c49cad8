/*
 * Runs the coroutines of behaviours. Start runs a task at once up to its first wait and lists it;
 * Step later resumes the listed tasks whose wait is over and drops those whose owner is gone or
 * inactive. Stopping only sets a flag, and Sweep destroys the flagged frames once stepping is back
 * to 0, so a running task may call Stop or StopAll, even on itself.
 */
#include "engine/core/TaskScheduler.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace eng {

namespace {
// The two passes take separate waiters: the end-of-frame pass only EndOfFrame, the other pass the
// rest. A frame wait needs a strictly later frame, so one that holds frame 10 is over from frame
// 11.
bool Ready(const detail::WaitState& w, bool endOfFrame) {
    using detail::WaitKind;
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return static_cast<std::uint64_t>(Time::frameCount()) > w.frame;
        case WaitKind::GameTime:
            return Time::timeAsDouble() >= w.until;
        case WaitKind::RealTime:
            return Time::realtimeSinceStartupAsDouble() >= w.until;
        case WaitKind::Predicate:
            return w.predicate && w.predicate();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

// A deferred destroy marks only the object it was called on; its children go with it at the end of the
// frame, so a task on any of them must not run again in the meantime.
bool OnItsWayOut(const Behaviour* owner) {
    if (owner->IsDestroyRequested()) return true;
    for (const GameObject* go = owner->gameObject(); go != nullptr; go = go->parentObject())
        if (go->IsDestroyRequested()) return true;
    return false;
}
}  // namespace

TaskScheduler::~TaskScheduler() {
    Clear();
}

// Returns 0 when nothing was started; real ids begin at 1. The task may already have ended when
// its id comes back, since its first part runs in here.
std::uint64_t TaskScheduler::Start(Behaviour* owner, Task task) {
    if (!task.valid()) return 0;
    if (owner == nullptr || !owner->gameObject()->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (owner ? owner->gameObject()->GetName() : std::string("?")) + "' is inactive!");
        return 0;
    }
    auto r = std::make_unique<Running>();
    r->id = nextId++;
    r->owner = owner;
    r->ownerRaw = owner;
    r->root = std::make_unique<detail::TaskRoot>();
    r->root->top = task.release();
    r->root->leaf = r->root->top;
    r->root->top.promise().root = r->root.get();
    auto id = r->id;
    running.push_back(std::move(r));
    // The vector may grow while the task runs (it can start others), so resume through the index.
    std::size_t index = running.size() - 1;
    // While stepping is above 0, a Stop from inside the task only marks it; a sweep now could
    // destroy the frame that is running.
    ++stepping;
    Resume(*running[index]);
    --stepping;
    if (stepping == 0) Sweep();
    return id;
}

bool TaskScheduler::Resume(Running& r) {
    // Cleared before the resume, so that a wait set while the task runs is kept.
    r.root->wait = {};
    r.root->leaf.resume();
    if (r.root->top.done()) {
        // Rethrown only to read its message; logging it here lets the other tasks of the pass go
        // on.
        if (auto error = r.root->top.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a frame task: ") + e.what());
            } catch (...) {
                Log::Error("Exception in a frame task");
            }
        }
        r.stopped = true;
        return false;
    }
    return true;
}

void TaskScheduler::Stop(std::uint64_t id) {
    for (auto& r : running)
        if (r->id == id) r->stopped = true;
    if (stepping == 0) Sweep();
}

void TaskScheduler::StopAll(const Behaviour* owner) {
    for (auto& r : running)
        if (r->ownerRaw == owner) r->stopped = true;
    if (stepping == 0) Sweep();
}

void TaskScheduler::Step(bool endOfFrame) {
    ++stepping;
    for (std::size_t i = 0; i < running.size(); ++i) {
        // Refers to the heap object, not the vector slot, so it stays valid when a newly started
        // task makes the vector grow.
        Running& r = *running[i];
        if (r.stopped) continue;
        Behaviour* owner = r.owner.Get();
        if (owner == nullptr || !owner->gameObject()->activeInHierarchy() || OnItsWayOut(owner)) {
            // This ends the task for good: activating the object again does not bring it back.
            r.stopped = true;
            continue;
        }
        if (Ready(r.root->wait, endOfFrame)) Resume(*running[i]);
    }
    --stepping;
    if (stepping == 0) Sweep();
}

void TaskScheduler::Sweep() {
    // Ended tasks leave the list before any destructor runs, so a nested Start, Stop or Sweep
    // meets no null entries.
    std::vector<std::unique_ptr<Running>> ended;
    for (auto& r : running)
        if (r->stopped) ended.push_back(std::move(r));
    std::erase_if(running, [](const auto& r) { return r == nullptr; });
    // Destroying a frame runs destructors of its locals, which may stop or start tasks: do it last.
    for (auto& r : ended)
        if (r->root->top) r->root->top.destroy();
}

void TaskScheduler::Clear() {
    for (auto& r : running) r->stopped = true;
    ++stepping;
    auto all = std::move(running);
    running.clear();
    --stepping;
    for (auto& r : all)
        if (r->root->top) r->root->top.destroy();
}

std::size_t TaskScheduler::RunningCount() const {
    std::size_t n = 0;
    for (auto& r : running)
        if (!r->stopped) ++n;
    return n;
}

}  // namespace eng
