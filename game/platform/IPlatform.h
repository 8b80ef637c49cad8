#pragma once
// A platform object of the publisher layer: the store services of the application (videos, adverts,
// links, data clean-up, quitting), each asked with an array of text arguments. A show or open
// operation answers whether the call was made.
#include <string>
#include <vector>

namespace GameFramework {

using Args = std::vector<std::string>;

class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual bool IsFreeApp() = 0;
    virtual bool CanQuit() = 0;
    virtual int GetAppType(const Args& args) = 0;
    virtual bool ShowRewardedVideoAd(const Args& args) = 0;
    virtual bool ShowBannerAd(const Args& args) = 0;
    virtual bool CleanPackageData(const Args& args) = 0;
    virtual bool ShowInterstitialAd(const Args& args) = 0;
    virtual bool ShowOpenReward(const Args& args) = 0;
    virtual bool BaoXiang(const Args& args) = 0;
    virtual bool ShowAutoNative(const Args& args) = 0;
    virtual bool ShowInterstitialVideoAd(const Args& args) = 0;
    virtual bool ShowFullScreenAd(const Args& args) = 0;
    virtual bool MoreWonderful(const Args& args) = 0;
    virtual bool ContactCustomerService(const Args& args) = 0;
    virtual bool PrivacyPolicy(const Args& args) = 0;
    virtual std::string GetAppLanguage(const Args& args) = 0;
    virtual bool Quit(const Args& args) = 0;
    // An advert covers the game now; the native side answers false until it can tell.
    virtual bool IsAdShowing() { return false; }
};

}  // namespace GameFramework
