#include "game/telemetry/ErrorsTrackerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Managers {

void ErrorsTrackerManager::Init() {
    if (listenerToken != 0) return;
    listenerToken =
        eng::Log::AddThreadedListener([counter = pending](eng::LogLevel level, const std::string&) {
            if (level == eng::LogLevel::Error) counter->fetch_add(1);
        });
}

void ErrorsTrackerManager::OnGUI() {
    const float now = eng::Time::realtimeSinceStartup();
    if (now - lastTrackTime <= TRACKS_INTERVAL) return;
    lastTrackTime = now;
    // Read and clear in one step, so that an error logged meanwhile goes into the next report.
    const int count = pending->exchange(0);
    if (count > 0) {
        Manager::Get<StatsManager>()->ErrorsOccurred(count);
        eng::Log::Info("successfully tracked");
    }
}

void ErrorsTrackerManager::OnDestroy() {
    if (listenerToken != 0) eng::Log::RemoveListener(listenerToken);
    listenerToken = 0;
}

}  // namespace Common::Managers
