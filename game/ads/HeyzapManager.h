#pragma once
// The Heyzap ad network, older form, kept for the framework's older callers. This game ships without
// the kit: nothing is fetched or shown; the listeners translate the kit's events.
#include <functional>
#include <string>

#include "game/core/Manager.h"

namespace Common::Managers {

class StatsManager;

class HeyzapManager : public Manager {
public:
    std::string publisherId = "5c1f0e8a9b3d47e6a2f48c0d71e9b356";
    StatsManager* statsManager = nullptr;
    std::function<void()> onInterstitialAdShow;
    std::function<void(bool completed)> onRewardedAdResult;
    bool tryingToShowBanner = false;
    std::string tryingToShowBannerPosition;
    bool interstitialAdDownloadDone = false;
    bool interstitialAdsAvaible = false;

    void Init() override;
    void FetchAds() {}
    void SetStatsListeners() {}
    void TryToShowAdWithTag(const std::string& tag, std::function<void()> callback = {});
    void TryToShowRewardedAdWithTag(const std::string& tag, std::function<void(bool completed)> callback);
    void ShowBanner(const std::string& hzBannerShowOptionsPosition = "bottom");
    void HideBanner();

    void HZBannerAdListener(const std::string& adState, const std::string& adTag);
    void HZInterstitialAdListener(const std::string& adState, const std::string& adTag);
    void HZIncentivizedAdListener(const std::string& adState, const std::string& adTag);
    static void TrackClickStat();
};

}  // namespace Common::Managers
