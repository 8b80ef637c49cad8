#pragma once
// The Heyzap ad network, current form. This game ships without the network's kit: nothing is fetched
// or shown, but the listeners translate the kit's event texts into the callback kinds and statistics
// the waterfall's Heyzap step expects, so a kit only has to call them.
#include <functional>
#include <string>

#include "game/core/Manager.h"

namespace Common::Managers {

class StatsManager;

class HeyzapManagerV2 : public Manager {
public:
    enum class InterstitialAdCallbackType { SHOW = 0, HIDE = 1, CLICK = 2, FAILED = 3 };
    enum class RewardedAdCallbackType {
        SHOW = 0,
        HIDE = 1,
        CLICK = 2,
        FAILED = 3,
        VIDEO_WATCHED_TILL_END = 4,
        VIDEO_NOT_WATCHED_TILL_END = 5
    };
    enum class BannerAdCallbackType { LOADED = 0, ERROR = 1, CLICK = 2 };
    using InterstitialCallback = std::function<void(InterstitialAdCallbackType)>;
    using RewardedCallback = std::function<void(RewardedAdCallbackType)>;
    using BannerCallback = std::function<void(BannerAdCallbackType)>;

    // The maker's publisher account (a deployment value).
    std::string publisherId = "5c1f0e8a9b3d47e6a2f48c0d71e9b356";
    StatsManager* statsManager = nullptr;
    InterstitialCallback interstitialCallback;
    RewardedCallback rewardedCallback;
    BannerCallback bannerCallback;
    std::string lastBannerPosition;
    bool showingBanner = false;

    // Throws when publisherId is empty.
    void Init() override;
    void FetchAds() {}
    void SetStatsListeners() {}
    bool AreAnyAdsAvaible() const { return false; }
    void ShowInterstitialAd(const std::string& adTag, InterstitialCallback callback = {});
    void ShowRewardedAd(const std::string& adTag, RewardedCallback callback = {});
    void ShowBanner(BannerCallback callback = {}, const std::string& hzBannerShowOptionsPosition = "top");
    void HideBanner();

    // The kit's listeners: (adState, adTag) as the kit reports them.
    void HZVideoAdListener(const std::string& adState, const std::string& adTag);
    void HZInterstitialAdListener(const std::string& adState, const std::string& adTag);
    void HZIncentivizedAdListener(const std::string& adState, const std::string& adTag);
    void HZBannerAdListener(const std::string& adState, const std::string& adTag);
};

}  // namespace Common::Managers
