/*
 * Keeps a list of scheduled notifications with the time each is due, and persists it as JSON
 * beside the preferences file. Scheduling calls end in Put, which loads the whole list, replaces
 * the entry with the same id and saves the list again; cancelling works the same way. Load and
 * Save fall back to the memory member when StorePath is empty. Since the path comes from Prefs, a
 * preferences store must be set up before any of these calls.
 */
#include "engine/platform/NotificationPlugin.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"

namespace eng {

namespace {
// The plugin set from outside, or null for the desktop one. It is a plain pointer that is not
// deleted here, so the caller must keep the plugin alive while it is set.
NotificationPlugin* current = nullptr;

std::int64_t NowUnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Writes one object per line. Texts go through Json::Quote, which adds the quotes and escapes;
// numbers are written bare. The keys must match those FromJson reads. An empty list gives a
// bracket pair with a line break between, which Load accepts as a list.
std::string ToJson(const std::vector<ScheduledNotification>& all) {
    std::string out = "[";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& n = all[i];
        if (i > 0) out += ",";
        out += "\n{\"id\":" + std::to_string(n.id) + ",\"callbackData\":" + Json::Quote(n.callbackData) +
               ",\"delayMs\":" + std::to_string(n.delayMs) + ",\"title\":" + Json::Quote(n.title) +
               ",\"message\":" + Json::Quote(n.message) + ",\"ticker\":" + Json::Quote(n.ticker) +
               ",\"sound\":" + std::to_string(n.sound) + ",\"vibrate\":" + std::to_string(n.vibrate) +
               ",\"lights\":" + std::to_string(n.lights) + ",\"bigIcon\":" + Json::Quote(n.bigIcon) +
               ",\"smallIcon\":" + Json::Quote(n.smallIcon) +
               ",\"backgroundColor\":" + std::to_string(n.backgroundColor) +
               ",\"executeMode\":" + std::to_string(n.executeMode) +
               ",\"activity\":" + Json::Quote(n.activityClassName) +
               ",\"repeatIntervalMs\":" + std::to_string(n.repeatIntervalMs) +
               ",\"dueAtUnixMs\":" + std::to_string(n.dueAtUnixMs) + "}";
    }
    return out + "\n]\n";
}

// A missing or mistyped member reads as 0 or an empty text, not as the default in the struct: an
// entry without "sound" gets sound 0, although a new ScheduledNotification starts with 1.
ScheduledNotification FromJson(const JsonValue& v) {
    ScheduledNotification n;
    n.id = static_cast<int>(v["id"].asInt());
    n.callbackData = v["callbackData"].asString();
    n.delayMs = v["delayMs"].asInt();
    n.title = v["title"].asString();
    n.message = v["message"].asString();
    n.ticker = v["ticker"].asString();
    n.sound = static_cast<int>(v["sound"].asInt());
    n.vibrate = static_cast<int>(v["vibrate"].asInt());
    n.lights = static_cast<int>(v["lights"].asInt());
    n.bigIcon = v["bigIcon"].asString();
    n.smallIcon = v["smallIcon"].asString();
    n.backgroundColor = static_cast<int>(v["backgroundColor"].asInt());
    n.executeMode = static_cast<int>(v["executeMode"].asInt());
    n.activityClassName = v["activity"].asString();
    n.repeatIntervalMs = v["repeatIntervalMs"].asInt();
    n.dueAtUnixMs = v["dueAtUnixMs"].asInt();
    return n;
}
}  // namespace

NotificationPlugin& NotificationPlugin::Instance() {
    return current != nullptr ? *current : DesktopNotificationPlugin::Desktop();
}

void NotificationPlugin::SetInstance(NotificationPlugin* plugin) {
    current = plugin;
}

DesktopNotificationPlugin& DesktopNotificationPlugin::Desktop() {
    static DesktopNotificationPlugin desktop;
    return desktop;
}

// Worked out anew on each call, so the list follows the current preferences store. For a store at
// /data/prefs.db it is /data/prefs.db.notifications.json.
std::string DesktopNotificationPlugin::StorePath() {
    const std::string& prefsPath = Prefs::Instance().path();
    return prefsPath.empty() ? std::string() : prefsPath + ".notifications.json";
}

std::vector<ScheduledNotification> DesktopNotificationPlugin::Load() {
    const std::string path = StorePath();
    if (path.empty()) return memory;
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as nothing scheduled, which is the normal case before
    // the first save.
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const JsonValue root = Json::Parse(text);
    // Parse gives null for invalid text, so this catches broken JSON as well as a document of
    // another shape. The file itself stays as it is until the next Save replaces it.
    if (!root.isList()) {
        Log::Warning("Notification store " + path + " is damaged; starting it afresh");
        return {};
    }
    std::vector<ScheduledNotification> all;
    for (const auto& v : root.asList())
        if (v.isMap()) all.push_back(FromJson(v));
    return all;
}

void DesktopNotificationPlugin::Save(const std::vector<ScheduledNotification>& all) {
    const std::string path = StorePath();
    if (path.empty()) {
        memory = all;
        return;
    }
    // Written beside and renamed over, so a crash leaves the old store or the new one.
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename below, so that the buffered text has
        // been handed to the file by then.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToJson(all);
        if (!out) {
            Log::Warning("Could not write the notification store " + path);
            return;
        }
    }
    // With an error code the rename reports a failure instead of throwing, and a failed write
    // costs a log line rather than the frame.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::Warning("Could not write the notification store " + path + ": " + ec.message());
}

// An id occurs at most once after this: scheduling id 7 again drops the old entry and its due
// time. Sorting by id gives Scheduled its order.
void DesktopNotificationPlugin::Put(ScheduledNotification notification) {
    auto all = Load();
    std::erase_if(all, [&](const auto& n) { return n.id == notification.id; });
    all.push_back(std::move(notification));
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    Save(all);
}

void DesktopNotificationPlugin::SetNotification(int id, const std::string& callbackData, std::int64_t delayMs,
                                                const std::string& title, const std::string& message,
                                                const std::string& ticker, int sound, int vibrate, int lights,
                                                const std::string& bigIcon, const std::string& smallIcon,
                                                int backgroundColor, int executeMode,
                                                const std::string& activityClassName) {
    // The 0 is the repeat interval, meaning once. The due time is absolute, so it stays right
    // across restarts: at 1000000 ms with a delay of 5000 it is 1005000.
    Put({id, callbackData, delayMs, title, message, ticker, sound, vibrate, lights, bigIcon, smallIcon,
         backgroundColor, executeMode, activityClassName, 0, NowUnixMs() + delayMs});
}

void DesktopNotificationPlugin::SetRepeatingNotification(
    int id, const std::string& callbackData, std::int64_t delayMs, const std::string& title,
    const std::string& message, const std::string& ticker, std::int64_t repeatIntervalMs, int sound,
    int vibrate, int lights, const std::string& bigIcon, const std::string& smallIcon, int backgroundColor,
    const std::string& activityClassName) {
    // Aggregate initialisation follows the order of the struct's fields, so reordering them there
    // would silently mix up the numbers here. The 0 after the colour is the execute mode, which
    // repeating notifications do not take as a parameter.
    Put({id, callbackData, delayMs, title, message, ticker, sound, vibrate, lights, bigIcon, smallIcon,
         backgroundColor, 0, activityClassName, repeatIntervalMs, NowUnixMs() + delayMs});
}

void DesktopNotificationPlugin::CancelNotification(int id) {
    auto all = Load();
    // An unknown id changes nothing, so the file is not rewritten for it.
    if (std::erase_if(all, [id](const auto& n) { return n.id == id; }) > 0) Save(all);
}

std::vector<ScheduledNotification> DesktopNotificationPlugin::Scheduled() {
    return Load();
}

}  // namespace eng
