#pragma once
// Local notifications: queues cancel-all and schedule requests until the platform allows
// notifications, then hands them to the platform's provider in request order (once per GUI pass).
// The first authorisation ever is reported as "notificationsAccepted".
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Manager.h"
#include "game/notifications/ILocalNotificationsProvider.h"
#include "game/notifications/NotificationToBeScheduled.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Managers {

class LocalNotificationsManager : public Manager {
public:
    static constexpr const char* AUTHORIZED_BEFORE_KEY = "authorized.notifications.before";

    std::optional<std::vector<ManagerType>> GetDependencies() const override {
        return std::vector<ManagerType>{ManagerType::Of<StatsManager>()};
    }
    void Init() override;

    void ScheduleLocalNotification(const std::string& callbackData, const std::string& name,
                                   const std::string& body, std::chrono::system_clock::time_point time);
    void CancelAllNotifications();
    // Empty until the provider is initialised.
    std::string GetOpenedWithNotificationCallbackData();

    bool authorized = false;
    bool authorizedOnceBefore() const;
    void SetAuthorizedOnceBefore(bool value);
    bool initialized = false;
    const std::vector<Common::Notifications::NotificationToBeScheduled>& scheduledActions() const {
        return queue;
    }

protected:
    void OnGUI() override;

private:
    std::unique_ptr<Common::Notifications::ILocalNotificationsProvider> notificationsProvider;
    std::vector<Common::Notifications::NotificationToBeScheduled> queue;
};

}  // namespace Common::Managers
