/*
 * Declares the job balance keys as 32-bit integers and reads them back through the same key
 * functions. Apart from JobsToChooseCount, the getters return the setting as it stands, without
 * clamping it or checking that a minimum lies below its maximum. A key missing from the settings
 * makes its getter throw, so a new getter needs its declaration too.
 */
#include "game/model/modules/JobsBalanceModule.h"

namespace Common::Managers {

void JobsBalanceModule::FillModelDescription(Common::Model::ModelDescription& d) {
    d.AddDescription(keyDeliveryTime(), std::int32_t{25});
    d.AddDescription(keyPartsDepthSummarizedMultiplier(), std::int32_t{20});
    d.AddDescription(keyMaxJobsDoneCap(), std::int32_t{30});
    d.AddDescription(keyMinReward(), std::int32_t{100});
    d.AddDescription(keyMaxReward(), std::int32_t{500});
    d.AddDescription(keyRewardPercentDeviation(), std::int32_t{20});
    // 180 and 600 seconds are 3 and 10 minutes.
    d.AddDescription(keyMinTime(), std::int32_t{180});
    d.AddDescription(keyMaxTime(), std::int32_t{600});
    d.AddDescription(keyTimePercentDeviation(), std::int32_t{10});
    // JobsToChooseCount returns this number as the count itself; nothing is multiplied by it
    // there.
    d.AddDescription(keyJobToChooseCountMultiplier(), std::int32_t{6});
    d.AddDescription(keyTestDriveDistance(), std::int32_t{1000});
}

std::int32_t JobsBalanceModule::DeliveryTime() const {
    return settings().GetInt(keyDeliveryTime());
}
std::int32_t JobsBalanceModule::PartsDepthSummarizedMultiplier() const {
    return settings().GetInt(keyPartsDepthSummarizedMultiplier());
}
std::int32_t JobsBalanceModule::MaxJobsDoneCap() const {
    return settings().GetInt(keyMaxJobsDoneCap());
}
std::int32_t JobsBalanceModule::MinReward() const {
    return settings().GetInt(keyMinReward());
}
std::int32_t JobsBalanceModule::MaxReward() const {
    return settings().GetInt(keyMaxReward());
}
std::int32_t JobsBalanceModule::PercentRewardDeviation() const {
    return settings().GetInt(keyRewardPercentDeviation());
}
std::int32_t JobsBalanceModule::MinTime() const {
    return settings().GetInt(keyMinTime());
}
std::int32_t JobsBalanceModule::MaxTime() const {
    return settings().GetInt(keyMaxTime());
}
std::int32_t JobsBalanceModule::PercentTimeDeviation() const {
    return settings().GetInt(keyTimePercentDeviation());
}
// With 0, 1 and 2 jobs done the result is 1, 2 and 3; from the third job on it is the setting, 6
// by default.
std::int32_t JobsBalanceModule::JobsToChooseCount(int jobsDone) const {
    // A negative count is treated like 0; otherwise -1 would offer no job.
    if (jobsDone < 3) return jobsDone < 0 ? 1 : jobsDone + 1;
    return settings().GetInt(keyJobToChooseCountMultiplier());
}
std::int32_t JobsBalanceModule::TestDriveDistance() const {
    return settings().GetInt(keyTestDriveDistance());
}

}  // namespace Common::Managers
