#pragma once
// The screens the workshop opens that live above it (job details, end of job, popups, the test drive
// and the hand-repair minigame). The content layer connects each slot to its screen
// (content/services/WorkshopServices.cpp); an empty slot logs a warning and does nothing.
#include <functional>
#include <optional>
#include <string>

#include "game/economy/Part.h"
#include "game/localization/TranslateText.h"

namespace Gameplay {

// A popup with a message and one or two buttons; texts are translation keys with default texts.
struct WorkshopPopup {
    using Mode = Common::Localization::TranslateText::TransformationMode;
    struct Button {
        std::string key, defaultText;
        std::function<void()> onClick;
    };
    std::string messageKey, messageDefault;
    Mode messageMode = Mode::FIRST_LETTER_UPPER;
    std::optional<Button> left;  // hidden when empty
    Button right;
};

struct WorkshopExits {
    // Job details of the running job, without the accept button; `onReturn` on either way out.
    std::function<void(std::function<void()> onReturn)> pushJobDetails;
    std::function<void()> pushTestDrivePopup;
    std::function<void(Part* part)> pushFixMinigame;
    // Replaces the current screen by the success screen.
    std::function<void(bool goToTutorialSuccess)> setSuccess;
    std::function<void(WorkshopPopup popup)> pushGenericPopup;
    // Giving up: back to the garage without a reward.
    std::function<void()> goBackToGarage;
    // Short of coins at a purchase: the watch-ads popup, `doAfterWatchedAd` once an ad was watched.
    std::function<void(std::function<void()> doAfterWatchedAd)> pushWatchAdsPopup;
    // The shops' way back: the garage hub replaces the current screen.
    std::function<void()> setGarageState;

    static WorkshopExits& Get();
};

}  // namespace Gameplay
