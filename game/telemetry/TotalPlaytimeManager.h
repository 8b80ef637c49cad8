#pragma once
// Play time accumulated across starts, stored in whole seconds every checkingFrequencyInSecs of real
// time; the garage hub reads it to decide about ads. Up to one period is lost when the game ends.
#include "game/core/Manager.h"

namespace Common::Managers {

class TotalPlaytimeManager : public Manager {
public:
    static constexpr const char* TOTAL_PLAYTIME_PREF_KEY = "timeSinceStartup";

    float checkingFrequencyInSecs = 10;

    void Init() override;
    // The stored play time in seconds; 0 before anything was stored.
    float GetTotalPlaytime() const;

    float timeSinceFirstStartup = 0;
    float lastCheckTime = 0;

protected:
    void OnGUI() override;
};

}  // namespace Common::Managers
