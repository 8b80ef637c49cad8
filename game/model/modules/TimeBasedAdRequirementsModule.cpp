/*
 * Spaces ads out over play time with slots that lie further and further apart. A question compares
 * the play time with the next slot, which follows from the settings and the stored count of used
 * slots; a granted ad moves that count past the present time. The count lives in the preferences,
 * so the const methods still change lasting state.
 */
#include "game/model/modules/TimeBasedAdRequirementsModule.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Prefs.h"

namespace Common::Managers {

TimeBasedAdRequirementsModule::TimeBasedAdRequirementsModule(
    std::shared_ptr<const std::vector<std::string>> ids)
    : contextIds(std::move(ids)) {}

void TimeBasedAdRequirementsModule::FillModelDescription(Common::Model::ModelDescription& d) {
    // With this default the first slot is the largest 32-bit value, which no play time can exceed,
    // so a context stays without ads until its settings arrive.
    constexpr std::int32_t NEVER = std::numeric_limits<std::int32_t>::max();
    for (const auto& id : *contextIds) {
        d.AddDescription(keyFirstTime(id), NEVER);
        d.AddDescription(keyNextTimeDelayAddition(id), NEVER);
    }
}

std::int32_t TimeBasedAdRequirementsModule::FirstTime(const std::string& contextId) const {
    return settings().GetInt(keyFirstTime(contextId));
}
std::int32_t TimeBasedAdRequirementsModule::NextTimeDelayAddition(const std::string& contextId) const {
    return settings().GetInt(keyNextTimeDelayAddition(contextId));
}

long long TimeBasedAdRequirementsModule::NextSlot(const std::string& contextId) const {
    // 64-bit: the defaults sit at the 32-bit limit and the triangular sums pass it.
    const long long n = eng::Prefs::Instance().GetInt(adsShownForContextKey(contextId), -1);
    const long long first = FirstTime(contextId);
    const long long next = NextTimeDelayAddition(contextId);
    // Slot n lies at first + next * (1 + 2 + ... + n). With first 100 and next 60 the slots are
    // 100, 160, 280 and 460. A missing count reads as -1 and means the same as 0.
    return n <= 0 ? first : first + next * n * (n + 1) / 2;
}

bool TimeBasedAdRequirementsModule::HasToShowAdForContext(const std::string& contextId,
                                                          int timeInGame) const {
    if (context().isAdsFree) return false;
    const int first = FirstTime(contextId);
    // Play time equal to the slot is still too early; it has to be past it.
    if (first <= 0 || NextSlot(contextId) >= timeInGame) return false;
    // A true answer uses the slot up at once, whether or not the caller then shows an ad.
    CalculateFakeAdsShown(contextId, timeInGame, first, NextTimeDelayAddition(contextId));
    return true;
}

int TimeBasedAdRequirementsModule::TimeRemainingForContext(const std::string& contextId,
                                                           int timeInGame) const {
    if (FirstTime(contextId) <= 0) return 0;
    const long long remaining = NextSlot(contextId) - timeInGame;
    // The 64-bit difference can leave the int range, for instance when the delay still has its
    // default, so it is clamped before the cast.
    return static_cast<int>(
        std::clamp<long long>(remaining, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void TimeBasedAdRequirementsModule::CalculateFakeAdsShown(const std::string& contextId, int timeInGame,
                                                          int first, int next) const {
    // A step of at least 1 makes the slots grow, so the loop below ends.
    const long long step = std::max(1, next);
    long long k = 0;
    while (first + step * k * (k + 1) / 2 <= timeInGame) ++k;
    // With first 100, next 60 and 300 seconds played, slots 100, 160 and 280 have passed, so 3 is
    // stored and the next ad waits for 460. Missed slots are not made up for.
    eng::Prefs::Instance().SetInt(adsShownForContextKey(contextId), static_cast<std::int32_t>(k));
}

}  // namespace Common::Managers
