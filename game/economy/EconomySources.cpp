/*
 * Answers requests for balance values, progress and texts from a plugged-in source when one is
 * set, and from built-in adapters otherwise. The adapters keep no manager or module pointer: they
 * ask the static Manager functions anew for each value, so they follow a manager that starts or
 * goes away between calls. When the model gives no module, the shared default objects answer
 * instead; progress skips this step and goes straight to GlobalData.
 */
#include "game/economy/EconomySources.h"

#include "engine/platform/Prefs.h"
#include "game/core/Manager.h"
#include "game/economy/GlobalData.h"
#include "game/localization/TranslationsManager.h"
#include "game/model/ModelManager.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/model/modules/UpgradesModule.h"

namespace Gameplay {

// Both operands are cast before dividing, since integer division would turn the cap of tool 1 of 4
// from 1/3 into 0.
float DefaultUpgradesBalance::ToolDifficulty(int id) const {
    if (id == 0) return 0.14f;
    // Divides by n - 1 on purpose: four tools give caps 1/3, 2/3, 1 and 4/3; one tool gives +inf.
    return static_cast<float>(id) / static_cast<float>(count - 1);
}

int PrefsPlayerProgress::PartCount(std::string_view key) const {
    return GlobalData::PartCount(std::string(key));
}

int PrefsPlayerProgress::jobsDone() const {
    return GlobalData::jobsDone();
}

namespace {
using Common::Managers::Manager;
using Common::Managers::ModelManager;

DefaultJobsBalance defaultJobs;
// Not const, as SetDefaultToolCount changes it in place; until then it counts four tools.
DefaultUpgradesBalance defaultUpgrades;
PrefsPlayerProgress prefsProgress;

// The model's modules when the game's model manager runs; the defaults in tests without one.
const Common::Managers::JobsBalanceModule* JobsModule() {
    // Contains is asked first so that Get is reached only for a manager that is there.
    if (!Manager::Contains<ModelManager>()) return nullptr;
    ModelManager* model = Manager::Get<ModelManager>();
    // The module pointer may itself be null while the model runs; callers treat that like a
    // missing model and use the defaults.
    return model != nullptr ? model->jobsBalance : nullptr;
}
const Common::Managers::UpgradesModule* UpgradesModuleOfModel() {
    if (!Manager::Contains<ModelManager>()) return nullptr;
    ModelManager* model = Manager::Get<ModelManager>();
    return model != nullptr ? model->upgrades : nullptr;
}

class ModelJobsBalance final : public IJobsBalance {
public:
    int DeliveryTime() const override { return Pick(&Module::DeliveryTime, &IJobsBalance::DeliveryTime); }
    int PartsDepthSummarizedMultiplier() const override {
        return Pick(&Module::PartsDepthSummarizedMultiplier, &IJobsBalance::PartsDepthSummarizedMultiplier);
    }
    int MinReward() const override { return Pick(&Module::MinReward, &IJobsBalance::MinReward); }
    int MaxReward() const override { return Pick(&Module::MaxReward, &IJobsBalance::MaxReward); }
    int PercentRewardDeviation() const override {
        return Pick(&Module::PercentRewardDeviation, &IJobsBalance::PercentRewardDeviation);
    }
    int MinTime() const override { return Pick(&Module::MinTime, &IJobsBalance::MinTime); }
    int MaxTime() const override { return Pick(&Module::MaxTime, &IJobsBalance::MaxTime); }
    int PercentTimeDeviation() const override {
        return Pick(&Module::PercentTimeDeviation, &IJobsBalance::PercentTimeDeviation);
    }

private:
    using Module = Common::Managers::JobsBalanceModule;
    // The module's getters must match this exact signature, const and returning std::int32_t, to
    // be passed here. Calling the fallback through the interface pointer still reaches the
    // override in DefaultJobsBalance: MaxTime without a module gives 600.
    int Pick(std::int32_t (Module::*fromModel)() const, int (IJobsBalance::*fallback)() const) const {
        const Module* module = JobsModule();
        return module != nullptr ? (module->*fromModel)() : (defaultJobs.*fallback)();
    }
} modelJobs;

// Each getter makes the choice itself, as it has to pass the tool id along. Without a module, tool
// 3 costs 300, has a delivery time of 90 and a get-it-now price of 150.
class ModelUpgradesBalance final : public IUpgradesBalance {
public:
    int ToolPrice(int id) const override {
        auto* m = UpgradesModuleOfModel();
        return m != nullptr ? m->ToolPrice(id) : defaultUpgrades.ToolPrice(id);
    }
    int ToolDeliveryTime(int id) const override {
        auto* m = UpgradesModuleOfModel();
        return m != nullptr ? m->ToolDeliveryTime(id) : defaultUpgrades.ToolDeliveryTime(id);
    }
    float ToolDifficulty(int id) const override {
        auto* m = UpgradesModuleOfModel();
        return m != nullptr ? m->ToolDifficulty(id) : defaultUpgrades.ToolDifficulty(id);
    }
    int ToolGetItNowPrice(int id) const override {
        auto* m = UpgradesModuleOfModel();
        return m != nullptr ? m->ToolGetItNowPrice(id) : defaultUpgrades.ToolGetItNowPrice(id);
    }
} modelUpgrades;

class ManagerTranslations final : public ITextSource {
public:
    std::string GetText(std::string_view key) const override {
        using Common::Managers::TranslationsManager;
        if (!Manager::Contains<TranslationsManager>()) return {};
        auto* translations = Manager::Get<TranslationsManager>();
        return translations != nullptr ? translations->GetText(std::string(key), "") : std::string();
    }
} noTranslations;
// All four start null, so the built-in objects above answer until a setter is called. Only the
// pointer is stored, and setting one source leaves the other three as they are.
const ITextSource* textSource = nullptr;
const IJobsBalance* jobsSource = nullptr;
const IUpgradesBalance* upgradesSource = nullptr;
const IPlayerProgress* progressSource = nullptr;
}  // namespace

// The adapter is a static object, so the reference to it stays usable while managers come and go;
// the one to a plugged-in source lasts only as long as that source.
const IJobsBalance& EconomySources::jobsBalance() {
    return jobsSource != nullptr ? *jobsSource : modelJobs;
}
const IUpgradesBalance& EconomySources::upgradesBalance() {
    return upgradesSource != nullptr ? *upgradesSource : modelUpgrades;
}
const IPlayerProgress& EconomySources::progress() {
    return progressSource != nullptr ? *progressSource : prefsProgress;
}
const ITextSource& EconomySources::translations() {
    return textSource != nullptr ? *textSource : noTranslations;
}
void EconomySources::SetTranslations(const ITextSource* source) {
    textSource = source;
}
void EconomySources::SetJobsBalance(const IJobsBalance* source) {
    jobsSource = source;
}
void EconomySources::SetUpgradesBalance(const IUpgradesBalance* source) {
    upgradesSource = source;
}
void EconomySources::SetProgress(const IPlayerProgress* source) {
    progressSource = source;
}
// Prices and delivery times depend on the id alone, so only the default difficulty caps move: with
// 3 tools, tool 1 gets 1/2 instead of the 1/3 it has with 4.
void EconomySources::SetDefaultToolCount(int toolCount) {
    defaultUpgrades.SetToolCount(toolCount);
}

}  // namespace Gameplay
