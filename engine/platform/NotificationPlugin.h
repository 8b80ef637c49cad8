#pragma once
// The device's local notifications as the game's native side offers them: schedule (once or
// repeating) and cancel by numeric id, and the callback data of the notification the application was
// opened from. The desktop stand-in keeps what is scheduled in a small JSON file next to the
// preferences store (in memory when the store has no file) and takes the opening notification's data
// from the command line (--opened-from DATA).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct ScheduledNotification {
    int id = 0;
    std::string callbackData;
    std::int64_t delayMs = 0;
    std::string title, message, ticker;
    int sound = 1, vibrate = 0, lights = 1;
    std::string bigIcon, smallIcon;
    int backgroundColor = 0xFFFFFF;  // 0xRRGGBB
    int executeMode = 0;             // 0 inexact, 1 exact, 2 exact and allowed while idle
    std::string activityClassName;
    std::int64_t repeatIntervalMs = 0;  // 0: once
    std::int64_t dueAtUnixMs = 0;       // when it is to appear
};

class NotificationPlugin {
public:
    virtual ~NotificationPlugin() = default;
    virtual void SetNotification(int id, const std::string& callbackData, std::int64_t delayMs,
                                 const std::string& title, const std::string& message,
                                 const std::string& ticker, int sound, int vibrate, int lights,
                                 const std::string& bigIcon, const std::string& smallIcon,
                                 int backgroundColor, int executeMode,
                                 const std::string& activityClassName) = 0;
    virtual void SetRepeatingNotification(int id, const std::string& callbackData, std::int64_t delayMs,
                                          const std::string& title, const std::string& message,
                                          const std::string& ticker, std::int64_t repeatIntervalMs, int sound,
                                          int vibrate, int lights, const std::string& bigIcon,
                                          const std::string& smallIcon, int backgroundColor,
                                          const std::string& activityClassName) = 0;
    virtual void CancelNotification(int id) = 0;
    // The main activity's lookup: the opening notification's callback data, or empty.
    virtual std::string GetIntentExtraXData() = 0;

    // The plugin of this platform; another may take its place (null restores the desktop one).
    static NotificationPlugin& Instance();
    static void SetInstance(NotificationPlugin* plugin);
};

class DesktopNotificationPlugin final : public NotificationPlugin {
public:
    void SetNotification(int id, const std::string& callbackData, std::int64_t delayMs,
                         const std::string& title, const std::string& message, const std::string& ticker,
                         int sound, int vibrate, int lights, const std::string& bigIcon,
                         const std::string& smallIcon, int backgroundColor, int executeMode,
                         const std::string& activityClassName) override;
    void SetRepeatingNotification(int id, const std::string& callbackData, std::int64_t delayMs,
                                  const std::string& title, const std::string& message,
                                  const std::string& ticker, std::int64_t repeatIntervalMs, int sound,
                                  int vibrate, int lights, const std::string& bigIcon,
                                  const std::string& smallIcon, int backgroundColor,
                                  const std::string& activityClassName) override;
    void CancelNotification(int id) override;
    std::string GetIntentExtraXData() override { return openedFrom; }

    void SetOpenedFrom(std::string callbackData) { openedFrom = std::move(callbackData); }
    // Forgets the in-memory store and the opening data (a fresh device, for tests).
    void Reset() {
        memory.clear();
        openedFrom.clear();
    }
    // What is scheduled now, by id.
    std::vector<ScheduledNotification> Scheduled();
    // The store's file: the preferences file's path + ".notifications.json"; empty when in memory.
    static std::string StorePath();

    static DesktopNotificationPlugin& Desktop();

private:
    void Put(ScheduledNotification notification);
    std::vector<ScheduledNotification> Load();
    void Save(const std::vector<ScheduledNotification>& all);

    std::string openedFrom;
    std::vector<ScheduledNotification> memory;  // used when the store has no file
};

}  // namespace eng
