/*
 * Answers the platform calls by comparing the method name. Rewarded videos and interstitials open
 * an overlay; a reward travels from the overlay's callback through Deliver to MsgProcess, which
 * runs the callback registered under the request's identifier. The other known names return a
 * fixed text or are logged, and an unknown name throws.
 */
#include "game/platform/PlatformDesktop.h"

#include <stdexcept>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/platform/Constant.h"
#include "game/platform/DesktopAdOverlay.h"
#include "game/platform/GameEntry.h"
#include "game/platform/NativeMsgReceiver.h"

namespace GameFramework {

namespace Method = Constant::AdMethodName;

namespace {
// The reply goes to the receiver on the layer's root object, as the native side addresses it.
void Deliver(const std::string& id) {
    NativeMsgReceiver* receiver = nullptr;
    if (auto* root = eng::FindGameObject("Game Framework"))
        receiver = root->GetComponent<NativeMsgReceiver>();
    // The root object may be absent or carry no receiver; the entry's wider lookup then takes
    // over.
    if (receiver == nullptr) receiver = GameEntry::Receiver();
    if (receiver == nullptr) {
        eng::Log::Warning("No native message receiver for the reward " + id);
        return;
    }
    receiver->MsgProcess(id);
}
}  // namespace

std::string PlatformDesktop::Invoke(const std::string& method, const Args& args) {
    if (method == Method::ShowRewardedVideoAd) {
        // Copied into the callback, because args is a reference that may be gone when the video
        // ends. Without arguments the identifier is empty, and MsgProcess logs and refuses it.
        std::string id = args.empty() ? std::string() : args[0];
        DesktopAdOverlay::Show(DesktopAdOverlay::Kind::RewardedVideo, [id] { Deliver(id); });
        return {};
    }
    if (method == Method::ShowInterstitialAd || method == Method::ShowInterstitialVideoAd ||
        method == Method::ShowFullScreenAd) {
        // No callback is passed, since an interstitial has no reward to deliver.
        DesktopAdOverlay::Show(DesktopAdOverlay::Kind::Interstitial);
        return {};
    }
    if (method == Method::GetAppType) return "0";
    if (method == Method::GetAppLanguage) return "zh";
    if (method == Method::ShowBannerAd || method == Method::ShowAutoNative ||
        method == Method::ShowOpenReward || method == Method::BaoXiang || method == Method::MoreWonderful ||
        method == Method::ContactCustomerService || method == Method::PrivacyPolicy ||
        method == Method::CleanPackageData || method == Method::Quit) {
        eng::Log::Info("Desktop platform: " + method + " (" + GetArgsStr(args) + ") has no desktop service.");
        return {};
    }
    throw std::invalid_argument("no native method " + method);
}

bool PlatformDesktop::IsAdShowing() {
    return DesktopAdOverlay::current() != nullptr;
}

}  // namespace GameFramework
