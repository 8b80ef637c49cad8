/*
 * Supplies balance values, player progress and translated texts, with a choice of source at two
 * levels. An accessor of EconomyInputs returns the source plugged in through its setter, or else a
 * built-in one. The built-in balance and text sources look for their manager on every call and
 * fall back to default values or an empty text, so a reference taken before the managers start
 * gives their values once they run. These lookups share one cached container handle.
 */
#include "game/economy/EconomyInputs.h"

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/core/ManagersContainer.h"
#include "game/economy/GlobalData.h"
#include "game/localization/TranslationsManager.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/JobsBalanceModule.h"
#include "game/model/modules/UpgradesModule.h"

namespace Gameplay {

// Tool 0 returns before the division, which with a single tool would otherwise be 0 / 0, a NaN.
// Four tools give tool 2 a cap of 2 / 3.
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
using Common::Managers::ModelManager;

DefaultJobsBalance defaultJobs;
DefaultUpgradesBalance defaultUpgrades;
PrefsPlayerProgress prefsProgress;

using Common::Managers::ManagersContainer;

// The running managers container, without making a temporary one where none runs (tests, tools).
// A miss is looked up again at most once a frame, as the generator asks many times per job.
ManagersContainer* LiveContainer() {
    static eng::Handle<ManagersContainer> cached;
    static std::int64_t checkedFrame = -1;
    // Kept beside the frame number so that a miss under one runtime does not block the search
    // under another that is at the same frame.
    static const eng::Runtime* checkedRuntime = nullptr;
    if (cached) return cached.Get();
    const eng::Runtime* runtime = eng::Runtime::TryCurrent();
    // These returns leave the noted frame alone, so they do not use up the frame's one search.
    if (runtime == nullptr || ManagersContainer::IsShuttingDown()) return nullptr;
    // After a miss in frame 10, later calls in frame 10 return null here, and the first call in
    // frame 11 searches again.
    if (checkedRuntime == runtime && checkedFrame == eng::Time::frameCount()) return nullptr;
    checkedRuntime = runtime;
    checkedFrame = eng::Time::frameCount();
    cached = eng::FindObjectOfType<ManagersContainer>();
    return cached.Get();
}
// Null when there is no container or it does not hold T; GetManager is called only after
// ContainsManager has said yes.
template <class T>
T* LiveManager() {
    ManagersContainer* container = LiveContainer();
    return container != nullptr && container->ContainsManager<T>() ? container->GetManager<T>() : nullptr;
}

// The model's modules when the game's model manager runs; the defaults in tests without one.
const Common::Managers::JobsBalanceModule* JobsModule() {
    ModelManager* model = LiveManager<ModelManager>();
    return model != nullptr ? model->jobsBalance : nullptr;
}
const Common::Managers::UpgradesModule* UpgradesModuleOfModel() {
    ModelManager* model = LiveManager<ModelManager>();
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
    // Takes the same getter twice, from the module and from the interface; the second dispatches
    // virtually to DefaultJobsBalance, so MinReward gives 100 while there is no module. The lookup
    // is repeated per value, so two reads around the model's start can come from different places.
    int Pick(std::int32_t (Module::*fromModel)() const, int (IJobsBalance::*fallback)() const) const {
        const Module* module = JobsModule();
        return module != nullptr ? (module->*fromModel)() : (defaultJobs.*fallback)();
    }
} modelJobs;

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

// Despite the instance's name, it passes on the manager's texts while a translations manager runs;
// only without one is the text empty for every key.
class ManagerTranslations final : public ITextSource {
public:
    std::string GetText(std::string_view key) const override {
        auto* translations = LiveManager<Common::Managers::TranslationsManager>();
        return translations != nullptr ? translations->GetText(std::string(key), "") : std::string();
    }
} noTranslations;
const ITextSource* textSource = nullptr;
const IJobsBalance* jobsSource = nullptr;
const IUpgradesBalance* upgradesSource = nullptr;
const IPlayerProgress* progressSource = nullptr;
}  // namespace

// A plugged-in source is returned as it is, with no fallback behind it. The choice is made at this
// call: a reference held across a later SetJobsBalance still refers to the earlier source.
const IJobsBalance& EconomyInputs::jobsBalance() {
    return jobsSource != nullptr ? *jobsSource : modelJobs;
}
const IUpgradesBalance& EconomyInputs::upgradesBalance() {
    return upgradesSource != nullptr ? *upgradesSource : modelUpgrades;
}
const IPlayerProgress& EconomyInputs::progress() {
    return progressSource != nullptr ? *progressSource : prefsProgress;
}
const ITextSource& EconomyInputs::translations() {
    return textSource != nullptr ? *textSource : noTranslations;
}
void EconomyInputs::SetTranslations(const ITextSource* source) {
    textSource = source;
}
void EconomyInputs::SetJobsBalance(const IJobsBalance* source) {
    jobsSource = source;
}
void EconomyInputs::SetUpgradesBalance(const IUpgradesBalance* source) {
    upgradesSource = source;
}
void EconomyInputs::SetProgress(const IPlayerProgress* source) {
    progressSource = source;
}
// Changes only the fallback object, not a running module or a plugged-in source. Going from 4 to 5
// tools lowers the default cap of tool 2 from 2/3 to 2/4.
void EconomyInputs::SetDefaultToolCount(int toolCount) {
    defaultUpgrades.SetToolCount(toolCount);
}

}  // namespace Gameplay
