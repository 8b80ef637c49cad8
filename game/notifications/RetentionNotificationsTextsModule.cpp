/*
 * Declares one model text per reminder delay and, after a model download, copies the texts into
 * the retention manager if there is one.
 */
#include "game/notifications/RetentionNotificationsTextsModule.h"

#include "game/core/OptionalManager.h"
#include "game/notifications/RetentionNotificationsManager.h"

namespace Common::Managers {

void RetentionNotificationsTextsModule::FillModelDescription(Common::Model::ModelDescription& d) {
    for (int days : DAYS) d.AddDescription(keyRetentionText(days), std::string());
}

std::string RetentionNotificationsTextsModule::GetRetentionText(int days) const {
    return settings().GetString(keyRetentionText(days));
}

void RetentionNotificationsTextsModule::OnModelDownloaded() {
    auto* retention = OptionalManager<RetentionNotificationsManager>();
    if (retention == nullptr) return;
    // Every text goes in before InformTextsReady, which lets the manager schedule. Delay 7 reads
    // the key "localnotification.retention.7day".
    for (int days : DAYS) retention->SetTextForRetentionNotification(days, GetRetentionText(days));
    retention->InformTextsReady();
}

}  // namespace Common::Managers
