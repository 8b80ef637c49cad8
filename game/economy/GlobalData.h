#pragma once
// The player's progress, read from and written to the preferences store on every access (no cache,
// so every screen sees the same values at once): coins, finished jobs, current car and garage, stock
// of parts and tools (by part or tool name), unlocked garages; and, in memory only, the job offers
// and the job the player works on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/Job.h"

namespace Gameplay {

class RepairCarScene;

class GlobalData {
public:
    static constexpr const char* COINS_KEY = "coins";
    static constexpr const char* JOBS_DONE_KEY = "jobs.done";
    static constexpr const char* CAR_KEY = "car";
    static constexpr const char* GARAGE_KEY = "garage";

    // Without a stored count: the model's starting money.
    static int coins();
    static void SetCoins(int value);
    // Adds (or, negative, takes) coins; the sum saturates at the integer's bounds instead of wrapping.
    static void AddCoins(int amount);
    static int jobsDone();
    static void SetJobsDone(int value);
    // A stored car or garage index outside the configuration's lists (a damaged or hand-edited store)
    // reads as 0, with a warning once per value; without a live configuration it is returned as stored.
    static int currentCar();
    static void SetCurrentCar(int value);
    static int currentGarage();
    static void SetCurrentGarage(int value);

    static int PartCount(const std::string& key);
    static void AddPart(const std::string& key);
    // No lower bound: callers check the count first.
    static void RemovePart(const std::string& key);

    static void UnlockGarage(int id);
    static bool LockedGarage(int id);

    // Called after every change of the coins; the common UI hooks its animated top-bar refresh here.
    static void SetCoinsChangedListener(std::function<void()> listener);

    // The offers of the job list (empty: none yet, the next visit generates them) and the accepted or
    // reviewed job. An offer and the current job are one object, so a change to one shows in both.
    static inline std::vector<std::shared_ptr<Job>> generatedJobs;
    static inline std::shared_ptr<Job> currentJob;
    // The current job, or an empty one where none is set (a screen shown outside a job).
    static const Job& CurrentJobOrEmpty();
    // In memory only, from the job's acceptance to its end: the workshop's controller of the job's car.
    static inline std::shared_ptr<RepairCarScene> repairCarScene;
};

}  // namespace Gameplay
