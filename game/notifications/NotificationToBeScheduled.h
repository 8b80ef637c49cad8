#pragma once
// One queued request of the local notifications manager: cancel everything, or schedule one notification.
#include <chrono>
#include <string>

namespace Common::Notifications {

struct NotificationToBeScheduled {
    enum class Type { CANCEL_ALL = 0, SCHEDULE = 1 };
    Type type = Type::SCHEDULE;
    std::string callbackData;  // what the application gets back when opened from the notification
    std::string name;          // title
    std::string body;
    std::chrono::system_clock::time_point time;  // when it is to appear
};

}  // namespace Common::Notifications
