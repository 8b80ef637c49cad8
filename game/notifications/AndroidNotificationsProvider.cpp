/*
 * Hands out notification ids and remembers them as preference keys, so that notifications from an
 * earlier run can still be cancelled. Scheduling marks the lowest free id and passes the request
 * to the plugin helper; cancelling everything walks the marks from 0 and removes them.
 */
#include "game/notifications/AndroidNotificationsProvider.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/notifications/AndroidLocalNotificationsHelper.h"

namespace Common::Notifications {

namespace {
std::string IdKey(int id) {
    return AndroidNotificationsProvider::NOTIFICATION_PREFIX_KEY + std::to_string(id);
}
}  // namespace

void AndroidNotificationsProvider::CancelAllNotifications() {
    auto& prefs = eng::Prefs::Instance();
    for (int id = 0; id < MAX_NOTIFICATIONS; ++id) {
        // Stopping at the first gap is enough because scheduling fills the lowest free id and
        // marks are removed only here, from 0 upwards, so the taken ids form one unbroken run.
        if (!prefs.HasKey(IdKey(id))) break;
        prefs.DeleteKey(IdKey(id));
        AndroidLocalNotificationsHelper::CancelNotification(id);
    }
}

void AndroidNotificationsProvider::CancelNotification(int id) {
    // The mark stays, so the id is not handed out again before the next cancel-all. Deleting it
    // here would leave a gap at which that loop stops early.
    AndroidLocalNotificationsHelper::CancelNotification(id);
}

int AndroidNotificationsProvider::ScheduleNotification(const std::string& notificationId,
                                                       const std::string& name, const std::string& body,
                                                       std::chrono::system_clock::time_point time) {
    auto& prefs = eng::Prefs::Instance();
    int id = -1;
    for (int candidate = 0; candidate < MAX_NOTIFICATIONS; ++candidate) {
        // With ids 0 and 1 marked, the search ends at 2.
        if (!prefs.HasKey(IdKey(candidate))) {
            id = candidate;
            break;
        }
    }
    eng::Log::Info("notyfiing with id: " + std::to_string(id));
    prefs.SetString(IdKey(id), name);
    // Measured from now, not from when the request was queued, so waiting in the manager's queue
    // does not push the notification back. A time already past gives a negative delay.
    const double delay = std::chrono::duration<double>(time - std::chrono::system_clock::now()).count();
    AndroidLocalNotificationsHelper::SendNotification(id, notificationId, delay, name, body);
    return id;
}

std::string AndroidNotificationsProvider::GetOpenedWithNotificationCallbackData() {
    return AndroidLocalNotificationsHelper::GetIntentExtraXData();
}

}  // namespace Common::Notifications
