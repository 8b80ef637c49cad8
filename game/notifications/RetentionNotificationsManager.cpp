/*
 * Drives a small state machine from OnGUI that turns the definitions into scheduled local
 * notifications. SetTextForRetentionNotification fills in the texts and InformTextsReady releases
 * the second state, whichever comes first, authorisation or texts. The definitions are shared by
 * both steps: the opened-once marks set while reporting decide what the scheduling step leaves
 * out.
 */
#include "game/notifications/RetentionNotificationsManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/core/OptionalManager.h"

namespace Common::Managers {

void RetentionNotificationsManager::Init() {
    callbackDataToDefinition.clear();
    for (auto& definition : definitions) callbackDataToDefinition[definition.callbackData] = &definition;
    // The manager may be absent; OnGUI then stays in its first state and CancelAllNotifications
    // does nothing.
    notificationsManager = OptionalManager<LocalNotificationsManager>();
}

void RetentionNotificationsManager::SetTextForRetentionNotification(int days, const std::string& text) {
    bool found = false;
    for (auto& definition : definitions) {
        if (static_cast<long long>(definition.delayInDays) != days) continue;
        definition.text = text;
        found = true;
    }
    if (!found)
        eng::Log::Warning("Couldn't set texts for retention notification with days " + std::to_string(days) +
                          ". It is not defined in RetentionNotificationsManager!");
}

void RetentionNotificationsManager::CancelAllNotifications() {
    if (notificationsManager != nullptr) notificationsManager->CancelAllNotifications();
}

void RetentionNotificationsManager::OnGUI() {
    switch (state) {
        case State::WAITING_FOR_AUTHORIZATION:
            if (notificationsManager == nullptr || !notificationsManager->authorized) return;
            // This must come before scheduling, because a reminder that opened this run is marked
            // here and the mark limits what is scheduled.
            CheckIfOpenedWithNotification();
            state = State::WAITING_FOR_TEXTS;
            return;
        case State::WAITING_FOR_TEXTS:
            if (!notificationsReadyToBeScheduled) return;
            // Cancelling after scheduling would wipe out the new set; not cancelling would leave
            // reminders dated from an earlier start.
            CancelAllNotifications();
            ScheduleRetentionNotifications();
            state = State::DONE;
            return;
        case State::DONE:
            return;
    }
}

void RetentionNotificationsManager::CheckIfOpenedWithNotification() {
    const std::string callbackData = notificationsManager->GetOpenedWithNotificationCallbackData();
    if (callbackData.empty()) return;
    auto* stats = OptionalManager<StatsManager>();
    for (const auto& definition : definitions) {
        if (definition.callbackData != callbackData) continue;
        if (stats != nullptr) stats->NotificationOpened(callbackData);
        // The mark is read before it is set, so the unique opening is reported for the first
        // opening and not for later ones.
        if (!definition.openedOnceAlready()) {
            if (stats != nullptr) stats->NotificationOpenedUnique(callbackData);
            definition.SetOpenedOnceAlready();
        }
    }
}

void RetentionNotificationsManager::ScheduleRetentionNotifications() {
    std::vector<const Common::Notifications::RetentionNotificationDefinition*> byDelay;
    for (const auto& definition : definitions) byDelay.push_back(&definition);
    // Longest delay first, so that the break below cuts off the shorter ones. With the 3-day
    // reminder already opened, 30 and 7 are considered and 3 and 1 are not.
    std::stable_sort(byDelay.begin(), byDelay.end(),
                     [](const auto* a, const auto* b) { return a->delayInDays > b->delayInDays; });
    const auto now = std::chrono::system_clock::now();
    for (const auto* definition : byDelay) {
        // A player who came back through one reminder gets none of the shorter ones again.
        if (definition->openedOnceAlready()) break;
        // A missing text skips this delay alone; the shorter ones still get their turn.
        if (!definition->textsPresent()) continue;
        // Relies on OnGUI having found a manager in its first state. A delay of 3 falls 72 hours
        // after now.
        notificationsManager->ScheduleLocalNotification(
            definition->callbackData, eng::Device::productName(), definition->text,
            now + std::chrono::hours(24) * definition->delayInDays);
        eng::Log::Info("Scheduled retention notification for " + std::to_string(definition->delayInDays) +
                       " with text: " + definition->text + " and callbackData: " + definition->callbackData);
    }
}

}  // namespace Common::Managers
