#pragma once
// Retention notifications' place in the managers tree; the schedule arrives with the notification layer.
#include "game/core/Manager.h"
#include "game/notifications/LocalNotificationsManager.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Managers {

class RetentionNotificationsManager : public Manager {
public:
    std::optional<std::vector<ManagerType>> GetDependencies() const override {
        return std::vector<ManagerType>{ManagerType::Of<StatsManager>(),
                                        ManagerType::Of<LocalNotificationsManager>()};
    }
    void Init() override {}
};

}  // namespace Common::Managers
