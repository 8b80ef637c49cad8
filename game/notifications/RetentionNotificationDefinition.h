#pragma once
// One retention notification: its callback data, its delay in days, its text from the model, and
// whether the player ever opened the game from it (kept in the store).
#include <cstdint>
#include <string>

namespace Common::Notifications {

struct RetentionNotificationDefinition {
    static constexpr const char* ALREADY_OPENED_PREFIX_ID = "retention.notification.already.opened.";

    RetentionNotificationDefinition(std::string callbackData, std::uint32_t delayInDays)
        : callbackData(std::move(callbackData)), delayInDays(delayInDays) {}

    std::string callbackData;
    std::uint32_t delayInDays = 0;
    std::string text;

    bool textsPresent() const { return !text.empty(); }
    bool openedOnceAlready() const;
    void SetOpenedOnceAlready() const;  // always stores 1
};

}  // namespace Common::Notifications
