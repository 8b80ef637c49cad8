/*
 * Turns each progress query into a read of the preferences store and each change into a write,
 * with coin changes also announced to one listener. Setters store values unchecked; car and garage
 * indexes are compared with the live configuration's lists only when read. A stored index that is
 * out of range therefore reads as 0 but stays in the store, and counts again once the list is long
 * enough.
 */
#include "game/economy/GlobalData.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/economy/GameConfig.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/PricingModule.h"

namespace Gameplay {

namespace {
// A function-local static is built on first use, so a listener can be registered whatever the
// order of static initialisation.
std::function<void()>& CoinsChanged() {
    static std::function<void()> listener;
    return listener;
}
eng::Prefs& Store() {
    return eng::Prefs::Instance();
}

// The stored index when it names an entry of a list of `count`; otherwise 0, said once per value.
int CheckedIndex(const char* key, int count) {
    const int stored = Store().GetInt(key, 0);
    // A count of 0, from an empty list or no configuration, gives nothing to check against, so
    // even a negative value passes through.
    if (count <= 0 || (stored >= 0 && stored < count)) return stored;
    static std::set<std::pair<std::string, int>> warned;
    if (warned.emplace(key, stored).second)
        eng::Log::Warning("The stored \"" + std::string(key) + "\" is " + std::to_string(stored) +
                          ", but there are only " + std::to_string(count) + "; using 0");
    return 0;
}

int CarCount() {
    auto* config = Gameplay::GameConfig::instance.Get();
    return config != nullptr ? static_cast<int>(config->cars.size()) : 0;
}

int GarageCount() {
    auto* config = Gameplay::GameConfig::instance.Get();
    return config != nullptr ? static_cast<int>(config->garageDetails.size()) : 0;
}
}  // namespace

int GlobalData::coins() {
    // The starting money is not written here; the key first appears with SetCoins, and until then
    // each read asks the model.
    if (Store().HasKey(COINS_KEY)) return Store().GetInt(COINS_KEY);
    return Common::Managers::Manager::Get<Common::Managers::ModelManager>()->pricing->InitialMoney();
}
void GlobalData::SetCoins(int value) {
    Store().SetInt(COINS_KEY, value);
    // Runs after the write, so a listener that calls coins() already sees the new value. It runs
    // even if the value is unchanged.
    if (CoinsChanged()) CoinsChanged()();
}
void GlobalData::AddCoins(int amount) {
    // Added in 64 bits: 2147483647 plus 1 gives 2147483648, which the clamp brings back to
    // 2147483647.
    const long long sum = static_cast<long long>(coins()) + amount;
    SetCoins(static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}
int GlobalData::jobsDone() {
    return Store().GetInt(JOBS_DONE_KEY, 0);
}
void GlobalData::SetJobsDone(int value) {
    Store().SetInt(JOBS_DONE_KEY, value);
}
int GlobalData::currentCar() {
    return CheckedIndex(CAR_KEY, CarCount());
}
void GlobalData::SetCurrentCar(int value) {
    Store().SetInt(CAR_KEY, value);
}
int GlobalData::currentGarage() {
    return CheckedIndex(GARAGE_KEY, GarageCount());
}
void GlobalData::SetCurrentGarage(int value) {
    Store().SetInt(GARAGE_KEY, value);
}

int GlobalData::PartCount(const std::string& key) {
    return Store().GetInt(key, 0);
}
void GlobalData::AddPart(const std::string& key) {
    const int count = PartCount(key);
    if (count < std::numeric_limits<int>::max()) Store().SetInt(key, count + 1);
}
void GlobalData::RemovePart(const std::string& key) {
    const int count = PartCount(key);
    if (count > std::numeric_limits<int>::min()) Store().SetInt(key, count - 1);
}

void GlobalData::UnlockGarage(int id) {
    // Garage 2 uses the key "garage2", while the bare "garage" holds the current index.
    Store().SetInt(GARAGE_KEY + std::to_string(id), 1);
}
bool GlobalData::LockedGarage(int id) {
    return Store().GetInt(GARAGE_KEY + std::to_string(id), 0) == 0;
}

void GlobalData::SetCoinsChangedListener(std::function<void()> listener) {
    CoinsChanged() = std::move(listener);
}

const Job& GlobalData::CurrentJobOrEmpty() {
    static const Job none;
    return currentJob ? *currentJob : none;
}

}  // namespace Gameplay
