#pragma once
// Android's local notifications: always authorised; each scheduled notification takes the first free
// id of 0 to 999, marked in the store by "notification-id-" + id holding its title until cancel-all.
#include "game/notifications/ILocalNotificationsProvider.h"

namespace Common::Notifications {

class AndroidNotificationsProvider final : public ILocalNotificationsProvider {
public:
    static constexpr const char* NOTIFICATION_PREFIX_KEY = "notification-id-";
    static constexpr int MAX_NOTIFICATIONS = 1000;

    void Initialize() override {}
    bool IsAuthorized() override { return true; }
    // Frees ids from 0 up to the first free one.
    void CancelAllNotifications() override;
    void CancelNotification(int id) override;
    int ScheduleNotification(const std::string& notificationId, const std::string& name,
                             const std::string& body, std::chrono::system_clock::time_point time) override;
    std::string GetOpenedWithNotificationCallbackData() override;
};

// The stand-by for the other platform: never authorised, schedules and cancels nothing.
class iOSNotificationsProvider final : public ILocalNotificationsProvider {
public:
    void Initialize() override {}
    bool IsAuthorized() override { return false; }
    void CancelAllNotifications() override {}
    void CancelNotification(int) override {}
    int ScheduleNotification(const std::string&, const std::string&, const std::string&,
                             std::chrono::system_clock::time_point) override {
        return -1;
    }
    std::string GetOpenedWithNotificationCallbackData() override { return {}; }
};

}  // namespace Common::Notifications
