/*
 * Collects notification requests and plays them back to the platform's provider from the GUI pass.
 * Requests may come in before Init, since they only join the queue. A pass does nothing until the
 * provider exists, then waits for authorisation, and only passes after that empty the queue.
 * Whether permission was ever seen before is kept in the preferences, apart from the flag for this
 * run.
 */
#include "game/notifications/LocalNotificationsManager.h"

#include "engine/platform/Prefs.h"
#include "game/core/OptionalManager.h"
#include "game/notifications/AndroidNotificationsProvider.h"

namespace Common::Managers {

using Common::Notifications::NotificationToBeScheduled;

void LocalNotificationsManager::Init() {
    notificationsProvider = std::make_unique<Common::Notifications::AndroidNotificationsProvider>();
    notificationsProvider->Initialize();
    // Set last, because the other methods take it as the sign that the provider pointer can be
    // used.
    initialized = true;
}

void LocalNotificationsManager::ScheduleLocalNotification(const std::string& callbackData,
                                                          const std::string& name, const std::string& body,
                                                          std::chrono::system_clock::time_point time) {
    queue.push_back({NotificationToBeScheduled::Type::SCHEDULE, callbackData, name, body, time});
}

void LocalNotificationsManager::CancelAllNotifications() {
    // Queued like any other request, so it keeps its place: schedules queued earlier are carried
    // out and then cancelled, later ones survive. The empty fields are not read for this type.
    queue.push_back({NotificationToBeScheduled::Type::CANCEL_ALL, {}, {}, {}, {}});
}

std::string LocalNotificationsManager::GetOpenedWithNotificationCallbackData() {
    return initialized ? notificationsProvider->GetOpenedWithNotificationCallbackData() : std::string();
}

bool LocalNotificationsManager::authorizedOnceBefore() const {
    return eng::Prefs::Instance().GetInt(AUTHORIZED_BEFORE_KEY, 0) == 1;
}

void LocalNotificationsManager::SetAuthorizedOnceBefore(bool value) {
    eng::Prefs::Instance().SetInt(AUTHORIZED_BEFORE_KEY, value ? 1 : 0);
}

void LocalNotificationsManager::OnGUI() {
    if (!initialized) return;
    if (!authorized) {
        if (!notificationsProvider->IsAuthorized()) return;
        // Stays set from here on, so the provider is not asked again, even if permission is
        // withdrawn during the run.
        authorized = true;
        if (!authorizedOnceBefore()) {
            // Stored for later runs, so the acceptance is reported once and not at every start.
            // The stats manager is optional, hence the null check.
            SetAuthorizedOnceBefore(true);
            if (auto* stats = OptionalManager<StatsManager>()) stats->NotificationsAccepted();
        }
        return;  // requests wait for the next pass
    }
    if (queue.empty()) return;
    // Taking the whole batch out first means that a request added while the loop runs would go
    // into the fresh queue and wait for the next pass, without disturbing the iteration.
    auto actions = std::move(queue);
    // A moved-from vector is valid but its content is unspecified; clearing makes it surely empty.
    queue.clear();
    for (const auto& action : actions) {
        if (action.type == NotificationToBeScheduled::Type::CANCEL_ALL)
            notificationsProvider->CancelAllNotifications();
        else
            notificationsProvider->ScheduleNotification(action.callbackData, action.name, action.body,
                                                        action.time);
    }
}

}  // namespace Common::Managers
