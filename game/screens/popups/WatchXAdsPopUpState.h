#pragma once
// Coins for a rewarded video: the unlock button asks the native bridge for a video, and each reward
// that comes back credits the coins (or the caller's own reward) and runs the caller's follow-up.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/platform/EventEx.h"
#include "game/screens/kit/BaseUIState.h"

enum class WatchAdsBehaviour { DEFAULT = 0, CUSTOM = 1 };

class WatchXAdsPopUpStateStartParameter : public StartParameter {
public:
    WatchAdsBehaviour behaviour = WatchAdsBehaviour::DEFAULT;
    std::optional<std::string> customText;
    std::function<void()> doAfterWatchedAd;
};

class WatchXAdsPopUpStateConnector : public UIConnector {
public:
    eng::Handle<eng::Button> returnButton;
    eng::Handle<eng::Button> unlockButton;
    eng::Handle<eng::GameObject> waitingOverlay;
    eng::Handle<eng::Text> watchAdToGetCoinsText;
    std::function<void()> onReturnButtonClicked;
    std::function<void()> onUnlockButtonClicked;

protected:
    void Awake() override;
};

class WatchXAdsPopUpState : public BaseUIState<WatchXAdsPopUpStateConnector> {
public:
    static constexpr const char* WATCHED_ADS_KEY = "numberOfWatchedRewardedAds";

    bool hasBackground() const override { return true; }
    TopBarController::TopBarMode topBarMode() const override {
        return TopBarController::TopBarMode::BackAndCoins;
    }

    void StartState(StartParameterPtr parameter) override;

    // Short of coins at a purchase: the popup in its default mode, `doAfterWatchedAd` once an ad was watched.
    static void Show(std::function<void()> doAfterWatchedAd);

    // The reward shown when the popup opened.
    int coins() const { return shownCoins; }
    const GameFramework::EventEx::VedioEvent* rewardedVideo() const { return _event.get(); }
    // The publisher layer's completion callback; its argument is not read.
    void OnRewarded(const std::string& args);

protected:
    void Start() override;

private:
    void OnUnlock();
    static int CoinsForAd();

    std::shared_ptr<WatchXAdsPopUpStateStartParameter> startParameter;
    int shownCoins = 0;
    std::unique_ptr<GameFramework::EventEx::VedioEvent> _event;
};
