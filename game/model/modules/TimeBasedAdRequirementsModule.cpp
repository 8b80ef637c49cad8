#include "game/model/modules/TimeBasedAdRequirementsModule.h"

#include <limits>

namespace Common::Managers {

TimeBasedAdRequirementsModule::TimeBasedAdRequirementsModule(
    std::shared_ptr<const std::vector<std::string>> ids)
    : contextIds(std::move(ids)) {}

void TimeBasedAdRequirementsModule::FillModelDescription(Common::Model::ModelDescription& d) {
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

}  // namespace Common::Managers
