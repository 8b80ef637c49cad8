#pragma once
// Retention notifications after 1, 3, 7 and 30 days without a start. Once per run: when notifications
// are authorised it reports whether the run was opened from one of them, and once the model's texts
// have arrived it cancels everything scheduled and schedules the retention set from this start.
#include <map>
#include <string>
#include <vector>

#include "game/core/Manager.h"
#include "game/notifications/LocalNotificationsManager.h"
#include "game/notifications/RetentionNotificationDefinition.h"
#include "game/telemetry/StatsManager.h"

namespace Common::Managers {

class RetentionNotificationsManager : public Manager {
public:
    enum class State { WAITING_FOR_AUTHORIZATION = 0, WAITING_FOR_TEXTS = 1, DONE = 2 };

    std::optional<std::vector<ManagerType>> GetDependencies() const override {
        return std::vector<ManagerType>{ManagerType::Of<StatsManager>(),
                                        ManagerType::Of<LocalNotificationsManager>()};
    }
    void Init() override;

    // Sets the text of every definition with that delay.
    void SetTextForRetentionNotification(int days, const std::string& text);
    void InformTextsReady() { notificationsReadyToBeScheduled = true; }
    void CancelAllNotifications();

    State state = State::WAITING_FOR_AUTHORIZATION;
    bool notificationsReadyToBeScheduled = false;
    std::vector<Common::Notifications::RetentionNotificationDefinition> definitions = {
        {"retention.1d", 1}, {"retention.3d", 3}, {"retention.7d", 7}, {"retention.30d", 30}};

protected:
    void OnGUI() override;

private:
    void CheckIfOpenedWithNotification();
    void ScheduleRetentionNotifications();

    std::map<std::string, Common::Notifications::RetentionNotificationDefinition*> callbackDataToDefinition;
    LocalNotificationsManager* notificationsManager = nullptr;
};

}  // namespace Common::Managers
