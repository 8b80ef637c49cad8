#pragma once
// Every operation of a platform object as one named call into the native side (the method names of
// Constant::AdMethodName); a concrete platform says how a call reaches its native side. A call that
// throws is logged as a warning and answered false.
#include <string>

#include "game/platform/IPlatform.h"

namespace GameFramework {

class AppPlatformBase : public IPlatform {
public:
    bool IsFreeApp() override { return true; }
    bool CanQuit() override { return true; }
    int GetAppType(const Args& args) override;
    bool ShowRewardedVideoAd(const Args& args) override;
    bool ShowBannerAd(const Args& args) override;
    bool CleanPackageData(const Args& args) override;
    bool ShowInterstitialAd(const Args& args) override;
    bool ShowOpenReward(const Args& args) override;
    bool BaoXiang(const Args& args) override;
    bool ShowAutoNative(const Args& args) override;
    bool ShowInterstitialVideoAd(const Args& args) override;
    bool ShowFullScreenAd(const Args& args) override;
    bool MoreWonderful(const Args& args) override;
    bool ContactCustomerService(const Args& args) override;
    bool PrivacyPolicy(const Args& args) override;
    std::string GetAppLanguage(const Args& args) override;
    bool Quit(const Args& args) override;

    // Makes the call; false (and a warning) when it throws.
    bool Call(const std::string& method, const Args& args, std::string* result = nullptr);
    // "空" for no arguments, else each argument followed by ";".
    static std::string GetArgsStr(const Args& args);

protected:
    // Reaches the native side; throws when the call cannot be made. Returns the method's answer.
    virtual std::string Invoke(const std::string& method, const Args& args) = 0;
};

}  // namespace GameFramework
