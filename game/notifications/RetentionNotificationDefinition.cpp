/*
 * Keeps the opened mark of a retention notification in the preferences, under a key made from its
 * callback data, so definitions with equal callback data share one mark.
 */
#include "game/notifications/RetentionNotificationDefinition.h"

#include "engine/platform/Prefs.h"

namespace Common::Notifications {

bool RetentionNotificationDefinition::openedOnceAlready() const {
    // A missing entry reads as 0, not opened yet.
    return eng::Prefs::Instance().GetInt(ALREADY_OPENED_PREFIX_ID + callbackData, 0) == 1;
}

void RetentionNotificationDefinition::SetOpenedOnceAlready() const {
    eng::Prefs::Instance().SetInt(ALREADY_OPENED_PREFIX_ID + callbackData, 1);
}

}  // namespace Common::Notifications
