#pragma once
// Job rewards, time limits, delivery time, the number of offered jobs and the test-drive distance.
#include <cstdint>
#include <string>

#include "game/model/ModelModule.h"

namespace Common::Managers {

class JobsBalanceModule : public ModelModule {
public:
    static std::string keyDeliveryTime() { return "delivery.time"; }
    static std::string keyPartsDepthSummarizedMultiplier() { return "parts.depth.summarized.multiplier"; }
    static std::string keyMaxJobsDoneCap() { return "jobs.done.cap"; }
    static std::string keyMinReward() { return "jobs.reward.min"; }
    static std::string keyMaxReward() { return "jobs.reward.max"; }
    static std::string keyRewardPercentDeviation() { return "jobs.reward.percent.deviation"; }
    static std::string keyMinTime() { return "jobs.time.min"; }
    static std::string keyMaxTime() { return "jobs.time.max"; }
    static std::string keyTimePercentDeviation() { return "jobs.time.percent.deviation"; }
    static std::string keyJobToChooseCountMultiplier() { return "jobs.choose.count"; }
    static std::string keyTestDriveDistance() { return "test.drive.distance"; }

    void FillModelDescription(Common::Model::ModelDescription& descriptions) override;
    void OnModelDownloaded() override {}

    std::int32_t DeliveryTime() const;  // seconds
    std::int32_t PartsDepthSummarizedMultiplier() const;
    std::int32_t MaxJobsDoneCap() const;
    std::int32_t MinReward() const;
    std::int32_t MaxReward() const;
    std::int32_t PercentRewardDeviation() const;
    std::int32_t MinTime() const;  // seconds
    std::int32_t MaxTime() const;  // seconds
    std::int32_t PercentTimeDeviation() const;
    // A new player is offered one job, then two, then three, then the model's count.
    std::int32_t JobsToChooseCount(int jobsDone) const;
    std::int32_t TestDriveDistance() const;
};

}  // namespace Common::Managers
