#pragma once
// Counts the errors logged on any thread and reports the count as a statistic from the main thread,
// at most every TRACKS_INTERVAL seconds of real time.
#include <atomic>
#include <cstdint>
#include <memory>

#include "game/core/Manager.h"

namespace Common::Managers {

class ErrorsTrackerManager : public Manager {
public:
    static constexpr float TRACKS_INTERVAL = 5.0f;

    void Init() override;
    // Errors logged since the last report.
    int errorsPendingToBeTracked() const { return pending->load(); }
    float lastTrackTime = 0;

protected:
    void OnGUI() override;
    void OnDestroy() override;

private:
    // Shared with the log listener, which a logging thread may still be running after this manager is
    // gone.
    std::shared_ptr<std::atomic<int>> pending = std::make_shared<std::atomic<int>>(0);
    std::uint64_t listenerToken = 0;
};

}  // namespace Common::Managers
