#pragma once
// What the screen bases ask of the subsystems above the core (sounds, ads, economy, popups). Each
// subsystem installs its part when the game's content is registered; an empty slot means that the
// subsystem is absent from this build, and the screen bases then skip the call.
#include <functional>
#include <string>
#include <vector>

class State;

struct ScreenServices {
    // Sounds: the shared UI click/slide-in sounds by game sound number.
    std::function<void(int gameSound)> playGuiSound;
    // Ads: the global banner rule (asked, not acted on), the simple interstitial rule by context,
    // the context id of a screen, and the statistic of a shown ad.
    std::function<bool()> hasToShowGlobalBanner;
    std::function<bool(const std::string& contextId)> hasToShowAdForContext;
    std::function<std::string(const State* state)> adContextId;
    std::function<void()> reportAdShown;
    // Economy: settle arrived deliveries; coins; stock; the ordered tool names; the garage refresh.
    std::function<void()> settleDeliveries;
    std::function<int()> coins;
    std::function<int(const std::string& key)> partCount;
    std::function<std::vector<std::string>()> toolNames;
    std::function<void()> refreshGarageUpgrades;
    // The running job's clock: its limit and the game time it started at.
    std::function<float()> jobTimeLimitSeconds;
    std::function<float()> jobStartTime;
    // Screens above the core: the tool announcement, the watch-ads popup, the failure screen.
    std::function<void()> pushToolAppearedPopup;
    std::function<void()> pushWatchAdsPopup;
    std::function<bool()> isWatchAdsPopupCurrent;
    std::function<void()> setFailureState;
    // Start-up and title: ad readiness of the loading screen's network, music, cross-promotion icon,
    // the see-other-games and leaderboards switches, the player's garage and the way into it.
    std::function<bool()> anyAdsAvailable;
    std::function<void()> playMusic;
    std::function<void(State* state, float x, float y)> showCrosspromoIcon;
    std::function<bool()> isSogEnabled;
    std::function<std::string()> sogUrl;
    std::function<void()> reportSeeOtherGamesClicked;
    std::function<bool()> leaderboardsEnabled;
    std::function<int()> currentGarage;
    std::function<void()> enterGarageWithJobList;
    // Garage hub and job screens: the play-time ad rule of the hub, the rate-us record, the shops, the
    // order screen of a tool by name, and the settings popup.
    std::function<bool(const std::string& contextId, int playtimeSeconds)> hasToShowTimeBasedAdForContext;
    std::function<void()> recordRatedAlready;
    std::function<void()> pushPartsShop;
    std::function<void()> pushToolsShop;
    std::function<void(const std::string& toolName)> pushOrderTool;
    std::function<void()> pushSettingsPopup;

    static ScreenServices& Get();
};
