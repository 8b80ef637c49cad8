#pragma once
// The result of an asynchronous engine operation (scene load or unload): done once the work finished,
// never in the frame that requested it.
#include <functional>

#include "engine/core/Task.h"

namespace eng {

class AsyncOperation : public Awaitable {
public:
    bool isDone() const { return done; }
    bool IsDone() const override { return done; }
    float progress() const { return done ? 1.0f : progressValue; }

    // Used by the engine to finish the operation.
    void Complete() {
        done = true;
        if (completed) completed();
    }
    void SetProgress(float p) { progressValue = p; }
    std::function<void()> completed;

private:
    bool done = false;
    float progressValue = 0;
};

}  // namespace eng
