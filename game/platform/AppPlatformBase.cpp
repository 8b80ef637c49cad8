/*
 * Turns each platform operation into a named text call through Call, which hands it to the
 * concrete platform's Invoke and converts a standard exception into a logged warning and false.
 * The show methods return that success flag and drop the native answer. GetAppType and
 * GetAppLanguage ask for the answer as well and fall back to 0 or an empty string.
 */
#include "game/platform/AppPlatformBase.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/platform/Constant.h"

namespace GameFramework {

namespace Method = Constant::AdMethodName;

// Used for the warning text: the arguments "a" and "b" give "a;b;".
std::string AppPlatformBase::GetArgsStr(const Args& args) {
    if (args.empty()) return "空";
    std::string out;
    for (const std::string& a : args) out += a + ";";
    return out;
}

bool AppPlatformBase::Call(const std::string& method, const Args& args, std::string* result) {
    try {
        std::string answer = Invoke(method, args);
        // Written only after Invoke has returned, so a failed call leaves the caller's value as it
        // was.
        if (result != nullptr) *result = std::move(answer);
        return true;
    } catch (const std::exception& e) {
        eng::Log::Warning(eng::FormatIndexed("调用Android层参数为【{0}】的方法【{1}】时发生错误：{2}",
                                             {GetArgsStr(args), method, e.what()}));
        return false;
    }
}

int AppPlatformBase::GetAppType(const Args& args) {
    std::string answer;
    if (!Call(Method::GetAppType, args, &answer)) return 0;
    try {
        // stoi throws on text without a leading number and on a value too large for int; both give
        // 0, the same as a failed call. Text after the number is ignored, so "12x" gives 12.
        return std::stoi(answer);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string AppPlatformBase::GetAppLanguage(const Args& args) {
    std::string answer;
    // The success flag can be ignored, because answer is still empty after a failure.
    Call(Method::GetAppLanguage, args, &answer);
    return answer;
}

// True here and in the methods below means that the call did not throw, not that an advert was
// shown or watched.
bool AppPlatformBase::ShowRewardedVideoAd(const Args& args) {
    return Call(Method::ShowRewardedVideoAd, args);
}
bool AppPlatformBase::ShowBannerAd(const Args& args) {
    return Call(Method::ShowBannerAd, args);
}
bool AppPlatformBase::CleanPackageData(const Args& args) {
    return Call(Method::CleanPackageData, args);
}
bool AppPlatformBase::ShowInterstitialAd(const Args& args) {
    return Call(Method::ShowInterstitialAd, args);
}
bool AppPlatformBase::ShowOpenReward(const Args& args) {
    return Call(Method::ShowOpenReward, args);
}
bool AppPlatformBase::BaoXiang(const Args& args) {
    return Call(Method::BaoXiang, args);
}
bool AppPlatformBase::ShowAutoNative(const Args& args) {
    return Call(Method::ShowAutoNative, args);
}
bool AppPlatformBase::ShowInterstitialVideoAd(const Args& args) {
    return Call(Method::ShowInterstitialVideoAd, args);
}
bool AppPlatformBase::ShowFullScreenAd(const Args& args) {
    return Call(Method::ShowFullScreenAd, args);
}
bool AppPlatformBase::MoreWonderful(const Args& args) {
    return Call(Method::MoreWonderful, args);
}
bool AppPlatformBase::ContactCustomerService(const Args& args) {
    return Call(Method::ContactCustomerService, args);
}
bool AppPlatformBase::PrivacyPolicy(const Args& args) {
    return Call(Method::PrivacyPolicy, args);
}
bool AppPlatformBase::Quit(const Args& args) {
    return Call(Method::Quit, args);
}

}  // namespace GameFramework
