/*
 * Reduces each kind of wait to one stored predicate and one callback, which Update polls until the
 * predicate holds. The overloads taking operations just build a predicate and pass it on; the
 * callback of a replaced wait is dropped without being run.
 */
#include "game/core/LoadAsync.h"

void LoadAsync::Load(std::shared_ptr<eng::AsyncOperation> async, Callback after) {
    Load([async = std::move(async)] { return async != nullptr && async->isDone(); }, std::move(after));
}

void LoadAsync::Load(Callback after, std::vector<std::shared_ptr<eng::AsyncOperation>> async) {
    Load(
        [async = std::move(async)] {
            for (const auto& op : async)
                if (op == nullptr || !op->isDone()) return false;
            return true;
        },
        std::move(after));
}

void LoadAsync::Load(Predicate isDone, Callback after) {
    isOperationDone = std::move(isDone);
    doAfter = std::move(after);
}

void LoadAsync::Update() {
    // An empty predicate means that nothing is pending.
    if (!isOperationDone || !isOperationDone()) return;
    // Cleared before the call so that the callback may start the next wait.
    Callback run = std::move(doAfter);
    isOperationDone = nullptr;
    doAfter = nullptr;
    if (run) run();
}
