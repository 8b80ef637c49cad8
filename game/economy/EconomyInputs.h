#pragma once
// Where the catalogue and the job generator read the balance values, the player's progress and the
// translations from: by default the model manager's modules, GlobalData and the translations manager,
// falling back to the model's default values and to no translations where those managers do not run
// (unit tests, tools). Tests may plug in their own sources.
#include <string>
#include <string_view>

namespace Gameplay {

// The job values of the jobs balance module.
class IJobsBalance {
public:
    virtual ~IJobsBalance() = default;
    virtual int DeliveryTime() const = 0;
    virtual int PartsDepthSummarizedMultiplier() const = 0;
    virtual int MinReward() const = 0;
    virtual int MaxReward() const = 0;
    virtual int PercentRewardDeviation() const = 0;
    virtual int MinTime() const = 0;
    virtual int MaxTime() const = 0;
    virtual int PercentTimeDeviation() const = 0;
};

// The tool values of the upgrades module; ids are 1-based tool positions, 0 is "no tool".
class IUpgradesBalance {
public:
    virtual ~IUpgradesBalance() = default;
    virtual int ToolPrice(int id) const = 0;
    virtual int ToolDeliveryTime(int id) const = 0;
    virtual float ToolDifficulty(int id) const = 0;
    virtual int ToolGetItNowPrice(int id) const = 0;
};

// Stock counts (parts and tools share the key space) and the finished-jobs count.
class IPlayerProgress {
public:
    virtual ~IPlayerProgress() = default;
    virtual int PartCount(std::string_view key) const = 0;
    virtual int jobsDone() const = 0;
};

// Translated texts by key; an empty text means the key has no translation.
class ITextSource {
public:
    virtual ~ITextSource() = default;
    virtual std::string GetText(std::string_view key) const = 0;
};

// The model's default values.
class DefaultJobsBalance final : public IJobsBalance {
public:
    int DeliveryTime() const override { return 25; }
    int PartsDepthSummarizedMultiplier() const override { return 20; }
    int MinReward() const override { return 100; }
    int MaxReward() const override { return 500; }
    int PercentRewardDeviation() const override { return 20; }
    int MinTime() const override { return 180; }
    int MaxTime() const override { return 600; }
    int PercentTimeDeviation() const override { return 10; }
};

// The model's defaults for n tools; the cap of tool k is k / (n - 1), 0.14 without a tool.
class DefaultUpgradesBalance final : public IUpgradesBalance {
public:
    explicit DefaultUpgradesBalance(int toolCount = 4) : count(toolCount) {}
    int ToolPrice(int id) const override { return 100 * id; }
    int ToolDeliveryTime(int id) const override { return 30 * id; }
    float ToolDifficulty(int id) const override;
    int ToolGetItNowPrice(int id) const override { return 50 * id; }
    void SetToolCount(int toolCount) { count = toolCount; }

private:
    int count;
};

// Stock counts and finished jobs through GlobalData (the preferences store).
class PrefsPlayerProgress final : public IPlayerProgress {
public:
    int PartCount(std::string_view key) const override;
    int jobsDone() const override;
};

class EconomyInputs {
public:
    static const IJobsBalance& jobsBalance();
    static const IUpgradesBalance& upgradesBalance();
    static const IPlayerProgress& progress();
    static const ITextSource& translations();
    // Not owned; null restores the default. The sources must outlive their use.
    static void SetJobsBalance(const IJobsBalance* source);
    static void SetUpgradesBalance(const IUpgradesBalance* source);
    static void SetProgress(const IPlayerProgress* source);
    static void SetTranslations(const ITextSource* source);
    // The default upgrades values follow the authored tool count.
    static void SetDefaultToolCount(int toolCount);
};

}  // namespace Gameplay
