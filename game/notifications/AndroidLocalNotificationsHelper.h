#pragma once
// The bridge to the native notification plugin: the long form passes every option, the short form
// the game's usual ones (white background, sound and lights on, no vibration, no big icon, inexact).
#include <cstdint>
#include <string>

namespace Common::Notifications {

class AndroidLocalNotificationsHelper {
public:
    enum class ExecuteMode { Inexact = 0, Exact = 1, ExactAndAllowWhileIdle = 2 };
    struct Color {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    static constexpr const char* SMALL_ICON = "notify_icon_small";
    static constexpr const char* MAIN_ACTIVITY = "com.repairshop.game.MainActivity";

    // The delay is cut to whole seconds before it becomes milliseconds.
    static void SendNotification(int id, const std::string& callbackData, double delaySeconds,
                                 const std::string& title, const std::string& message);
    static void SendNotification(int id, const std::string& callbackData, double delaySeconds,
                                 const std::string& title, const std::string& message, Color bgColor,
                                 bool sound = true, bool vibrate = false, bool lights = true,
                                 const std::string& bigIcon = "",
                                 ExecuteMode executeMode = ExecuteMode::Inexact);
    static void CancelNotification(int id);
    static std::string GetIntentExtraXData();
};

}  // namespace Common::Notifications
