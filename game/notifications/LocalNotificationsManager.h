#pragma once
// Local notifications' place in the managers tree; scheduling arrives with the notification layer.
#include "game/core/Manager.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Managers {

class LocalNotificationsManager : public Manager {
public:
    std::optional<std::vector<ManagerType>> GetDependencies() const override {
        return std::vector<ManagerType>{ManagerType::Of<StatsManager>()};
    }
    void Init() override {}
};

}  // namespace Common::Managers
