#include "game/economy/EconomySources.h"

#include "engine/platform/Prefs.h"

namespace Gameplay {

float DefaultUpgradesBalance::ToolDifficulty(int id) const {
    if (id == 0) return 0.14f;
    // Divides by n - 1 on purpose: four tools give caps 1/3, 2/3, 1 and 4/3; one tool gives +inf.
    return static_cast<float>(id) / static_cast<float>(count - 1);
}

int PrefsPlayerProgress::PartCount(std::string_view key) const {
    return eng::Prefs::Instance().GetInt(key, 0);
}

int PrefsPlayerProgress::jobsDone() const {
    return eng::Prefs::Instance().GetInt("jobs.done", 0);
}

namespace {
DefaultJobsBalance defaultJobs;
DefaultUpgradesBalance defaultUpgrades;
PrefsPlayerProgress prefsProgress;
class NoTranslations final : public ITextSource {
public:
    std::string GetText(std::string_view) const override { return {}; }
} noTranslations;
const ITextSource* textSource = nullptr;
const IJobsBalance* jobsSource = nullptr;
const IUpgradesBalance* upgradesSource = nullptr;
const IPlayerProgress* progressSource = nullptr;
}  // namespace

const IJobsBalance& EconomySources::jobsBalance() {
    return jobsSource != nullptr ? *jobsSource : defaultJobs;
}
const IUpgradesBalance& EconomySources::upgradesBalance() {
    return upgradesSource != nullptr ? *upgradesSource : defaultUpgrades;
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
void EconomySources::SetDefaultToolCount(int toolCount) {
    defaultUpgrades.SetToolCount(toolCount);
}

}  // namespace Gameplay
