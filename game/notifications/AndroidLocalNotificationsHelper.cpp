/*
 * Turns a notification request into the plain numbers and strings that the native plugin takes.
 * Both ways of sending end in the long form, which converts the delay, the colour and the flags;
 * cancelling and reading the intent data pass straight through. Nothing is remembered here, so the
 * caller has to keep track of the ids.
 */
#include "game/notifications/AndroidLocalNotificationsHelper.h"

#include <cmath>

#include "engine/platform/NotificationPlugin.h"

namespace Common::Notifications {

void AndroidLocalNotificationsHelper::SendNotification(int id, const std::string& callbackData,
                                                       double delaySeconds, const std::string& title,
                                                       const std::string& message) {
    // The colour argument selects the long overload; without it this call would resolve to the
    // short form again and never end.
    SendNotification(id, callbackData, delaySeconds, title, message, Color{255, 255, 255, 255});
}

void AndroidLocalNotificationsHelper::SendNotification(int id, const std::string& callbackData,
                                                       double delaySeconds, const std::string& title,
                                                       const std::string& message, Color bgColor, bool sound,
                                                       bool vibrate, bool lights, const std::string& bigIcon,
                                                       ExecuteMode executeMode) {
    // A delay of 90.7 seconds becomes 90000 ms. Truncation goes towards zero, so -0.5 becomes 0,
    // while -2.5 becomes -2000 and is passed on as a negative delay.
    const std::int64_t delayMs = static_cast<std::int64_t>(std::trunc(delaySeconds)) * 1000;
    // Packed as 0xRRGGBB: red 255, green 128 and blue 0 give 0xFF8000. The 8-bit parts widen to
    // int before the shift, so no bits are lost.
    const int color = (bgColor.r << 16) | (bgColor.g << 8) | bgColor.b;  // alpha dropped
    eng::NotificationPlugin::Instance().SetNotification(
        id, callbackData, delayMs, title, message, message, sound ? 1 : 0, vibrate ? 1 : 0, lights ? 1 : 0,
        bigIcon, SMALL_ICON, color, static_cast<int>(executeMode), MAIN_ACTIVITY);
}

void AndroidLocalNotificationsHelper::CancelNotification(int id) {
    eng::NotificationPlugin::Instance().CancelNotification(id);
}

std::string AndroidLocalNotificationsHelper::GetIntentExtraXData() {
    return eng::NotificationPlugin::Instance().GetIntentExtraXData();
}

}  // namespace Common::Notifications
