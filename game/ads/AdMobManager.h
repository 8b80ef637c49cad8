#pragma once
// The AdMob ad network. This game ships without the network's kit: the manager keeps its interface,
// its unit settings and its statistics, reports no ad as ready and shows nothing, so every waterfall
// step that asks it falls through to the next network.
#include <functional>
#include <string>

#include "game/core/Manager.h"
#include "game/model/AbstractModelManager.h"

namespace Common::Managers {

class AdMobManager : public Manager {
public:
    enum class DownloadMode { DOWNLOAD_AGAIN_IF_FAILED = 0, DOWNLOAD_AGAIN_WHEN_ASKED = 1 };
    using OnRewardedAdRewarded = std::function<void()>;

    DownloadMode downloadMode = DownloadMode::DOWNLOAD_AGAIN_WHEN_ASKED;
    std::string iosStaticAdUnit, iosBannerAdUnit, iosRewardedAdUnit;
    std::string androidStaticAdUnit, androidBannerAdUnit, androidRewardedAdUnit;
    const std::string& staticAdUnit() const { return androidStaticAdUnit; }
    const std::string& bannerAdUnit() const { return androidBannerAdUnit; }
    const std::string& rewardedAdUnit() const { return androidRewardedAdUnit; }

    bool bannerLoaded = false;
    bool bannerShown = false;
    OnRewardedAdRewarded onRewardedAdRewardedCallback;

    std::optional<std::vector<ManagerType>> GetDependencies() const override {
        return std::vector<ManagerType>{ManagerType::Of<AbstractModelManager>()};
    }
    void Init() override;

    void DownloadInterstitial() {}
    void DownloadRewarded() {}
    // Reads whether adaptive banners are allowed; a model that is missing or not ready is reported.
    void DownloadBanner();
    bool IsInterstitialReady() const { return false; }
    void ShowInterstitial() {}
    bool IsRewardedReady() const { return false; }
    void ShowRewarded(OnRewardedAdRewarded onRewarded = {}) {
        onRewardedAdRewardedCallback = std::move(onRewarded);
    }
    void ShowBanner() {}
    void HideBanner() {}
    bool IsBannerShown() const { return bannerShown; }
    // The kit's click event (sender and arguments are the kit's; unused).
    void OnAdClicked(const void* sender = nullptr, const void* args = nullptr);

    static void TrackAdShown();
    static void TrackAdShownSuccess();
    static void TrackAdClicked();
};

}  // namespace Common::Managers
