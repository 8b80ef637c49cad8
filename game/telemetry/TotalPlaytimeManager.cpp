#include "game/telemetry/TotalPlaytimeManager.h"

#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"

namespace Common::Managers {

void TotalPlaytimeManager::Init() {
    timeSinceFirstStartup = GetTotalPlaytime();
    // From 0, so that the first check also counts the time from application start to this manager.
    lastCheckTime = 0;
}

float TotalPlaytimeManager::GetTotalPlaytime() const {
    return static_cast<float>(eng::Prefs::Instance().GetInt(TOTAL_PLAYTIME_PREF_KEY, 0));
}

void TotalPlaytimeManager::OnGUI() {
    const float now = eng::Time::realtimeSinceStartup();
    if (now > lastCheckTime + checkingFrequencyInSecs) {
        timeSinceFirstStartup += now - lastCheckTime;
        lastCheckTime = now;
        eng::Prefs::Instance().SetInt(TOTAL_PLAYTIME_PREF_KEY, static_cast<int>(timeSinceFirstStartup));
    }
}

}  // namespace Common::Managers
