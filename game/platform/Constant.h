/*
 * Holds the method names that AppPlatformBase passes to Call as plain text. The compiler cannot
 * check them against the native side, so a name changed on one side must be changed on the other.
 */
#pragma once
// The names of the activity methods of the Android application that the platform object calls.
namespace GameFramework::Constant::AdMethodName {

inline constexpr const char* ShowRewardedVideoAd = "ShowRewardedVideoAd";
inline constexpr const char* ShowInterstitialAd = "ShowInterstitialAd";
inline constexpr const char* ShowInterstitialVideoAd = "ShowInterstitialVideoAd";
inline constexpr const char* ShowFullScreenAd = "ShowFullScreenAd";
inline constexpr const char* ShowBannerAd = "ShowBannerAd";
inline constexpr const char* ShowAutoNative = "ShowAutoNative";
inline constexpr const char* ShowOpenReward = "ShowOpenReward";
inline constexpr const char* BaoXiang = "BaoXiang";
inline constexpr const char* MoreWonderful = "MoreWonderful";
// The one constant whose text differs from its own name: the native method is called ShowContact.
inline constexpr const char* ContactCustomerService = "ShowContact";
inline constexpr const char* PrivacyPolicy = "PrivacyPolicy";
inline constexpr const char* CleanPackageData = "CleanPackageData";
inline constexpr const char* GetAppType = "GetAppType";
inline constexpr const char* GetAppLanguage = "GetAppLanguage";
inline constexpr const char* Quit = "Quit";

}  // namespace GameFramework::Constant::AdMethodName
