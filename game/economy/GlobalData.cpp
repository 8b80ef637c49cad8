#include "game/economy/GlobalData.h"

#include "engine/platform/Prefs.h"
#include "game/model/ModelManager.h"
#include "game/model/modules/PricingModule.h"

namespace Gameplay {

namespace {
std::function<void()>& CoinsChanged() {
    static std::function<void()> listener;
    return listener;
}
eng::Prefs& Store() {
    return eng::Prefs::Instance();
}
}  // namespace

int GlobalData::coins() {
    if (Store().HasKey(COINS_KEY)) return Store().GetInt(COINS_KEY);
    return Common::Managers::Manager::Get<Common::Managers::ModelManager>()->pricing->InitialMoney();
}
void GlobalData::SetCoins(int value) {
    Store().SetInt(COINS_KEY, value);
    if (CoinsChanged()) CoinsChanged()();
}
int GlobalData::jobsDone() {
    return Store().GetInt(JOBS_DONE_KEY, 0);
}
void GlobalData::SetJobsDone(int value) {
    Store().SetInt(JOBS_DONE_KEY, value);
}
int GlobalData::currentCar() {
    return Store().GetInt(CAR_KEY, 0);
}
void GlobalData::SetCurrentCar(int value) {
    Store().SetInt(CAR_KEY, value);
}
int GlobalData::currentGarage() {
    return Store().GetInt(GARAGE_KEY, 0);
}
void GlobalData::SetCurrentGarage(int value) {
    Store().SetInt(GARAGE_KEY, value);
}

int GlobalData::PartCount(const std::string& key) {
    return Store().GetInt(key, 0);
}
void GlobalData::AddPart(const std::string& key) {
    Store().SetInt(key, PartCount(key) + 1);
}
void GlobalData::RemovePart(const std::string& key) {
    Store().SetInt(key, PartCount(key) - 1);
}

void GlobalData::UnlockGarage(int id) {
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
