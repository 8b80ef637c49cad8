#pragma once
// A platform's local notifications as the local notifications manager uses them.
#include <chrono>
#include <string>

namespace Common::Notifications {

class ILocalNotificationsProvider {
public:
    virtual ~ILocalNotificationsProvider() = default;
    virtual void Initialize() = 0;
    virtual bool IsAuthorized() = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void CancelNotification(int id) = 0;
    // The id the notification got; -1 when none was free.
    virtual int ScheduleNotification(const std::string& notificationId, const std::string& name,
                                     const std::string& body, std::chrono::system_clock::time_point time) = 0;
    virtual std::string GetOpenedWithNotificationCallbackData() = 0;
};

}  // namespace Common::Notifications
