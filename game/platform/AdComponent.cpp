/*
 * Sets up the advert component and forwards its service calls to one platform object. Awake
 * registers the component, makes the platform through the factory or falls back to
 * PlatformAndroid, then finds or adds the receiver for native replies. The service methods use the
 * platform object without a null test, so Awake must have run before any of them. Rewarded videos
 * alone do more than forward: they can also simulate the reward.
 */
#include "game/platform/AdComponent.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/platform/PlatformAndroid.h"

namespace GameFramework {

// Read once, in Awake, so a factory installed later has no effect on a component that is already
// awake.
AdComponent::PlatformFactory AdComponent::platformFactory;

namespace {
std::string Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void AdComponent::Awake() {
    // The base class registers this component with GameEntry, which is how GameEntry::Ad finds it.
    GameFrameworkComponent::Awake();
    eng::Log::Info(eng::FormatIndexed("白包：{0}", {Flag(m_IsWhitePackage)}));
    eng::Log::Info(eng::FormatIndexed("模拟发送奖励：{0}", {Flag(m_SimulatedRewards)}));
    eng::Log::Info(eng::FormatIndexed("当前游戏发布平台：{0}",
                                      {std::to_string(static_cast<int>(m_CurrentPlatformType))}));
    eng::Log::Info(eng::FormatIndexed("当前游戏运营平台：{0}",
                                      {std::to_string(static_cast<int>(m_CurrentGamePlatformType))}));
    m_CurrentGamePlatform = platformFactory ? platformFactory() : std::make_unique<PlatformAndroid>();
    // An existing receiver is reused, so requests already registered with it keep their place and
    // no second receiver is added.
    if (auto* existing = eng::FindObjectOfType<GameFramework::NativeMsgReceiver>(true)) {
        eng::Log::Info(eng::FormatIndexed("已有{0},无需再次添加.", {eng::TypeName(typeid(*existing))}));
        m_NativeMsgReceiver = existing;
        return;
    }
    // The native side addresses its replies to the receiver on the layer's root object.
    eng::GameObject* root = eng::FindGameObject("Game Framework");
    // Without a root object of that name, the receiver goes on this component's own object.
    if (root == nullptr) root = gameObject();
    m_NativeMsgReceiver = root->AddComponent<GameFramework::NativeMsgReceiver>();
}

bool AdComponent::ShowRewardedVideoAd(const Args& args) {
    bool made = m_CurrentGamePlatform->ShowRewardedVideoAd(args);
    // The simulated reward does not depend on whether the platform call succeeded. It is delivered
    // before this method returns, with the first argument as the request's identifier, or an empty
    // one if there are no arguments.
    if (m_SimulatedRewards)
        if (auto* receiver = m_NativeMsgReceiver.Get())
            receiver->OnSimulatedReward(args.empty() ? "" : args[0]);
    return made;
}
bool AdComponent::ShowInterstitialAd(const Args& args) {
    return m_CurrentGamePlatform->ShowInterstitialAd(args);
}
bool AdComponent::ShowInterstitialVideoAd(const Args& args) {
    return m_CurrentGamePlatform->ShowInterstitialVideoAd(args);
}
bool AdComponent::ShowFullScreenAd(const Args& args) {
    return m_CurrentGamePlatform->ShowFullScreenAd(args);
}
bool AdComponent::ShowBannerAd(const Args& args) {
    return m_CurrentGamePlatform->ShowBannerAd(args);
}
bool AdComponent::ShowAutoNative(const Args& args) {
    return m_CurrentGamePlatform->ShowAutoNative(args);
}
bool AdComponent::ShowOpenReward(const Args& args) {
    return m_CurrentGamePlatform->ShowOpenReward(args);
}
bool AdComponent::BaoXiang(const Args& args) {
    return m_CurrentGamePlatform->BaoXiang(args);
}
bool AdComponent::MoreWonderful(const Args& args) {
    return m_CurrentGamePlatform->MoreWonderful(args);
}
bool AdComponent::ContactCustomerService(const Args& args) {
    return m_CurrentGamePlatform->ContactCustomerService(args);
}
bool AdComponent::PrivacyPolicy(const Args& args) {
    return m_CurrentGamePlatform->PrivacyPolicy(args);
}
bool AdComponent::CleanPackageData(const Args& args) {
    return m_CurrentGamePlatform->CleanPackageData(args);
}
int AdComponent::GetAppType(const Args& args) {
    return m_CurrentGamePlatform->GetAppType(args);
}
std::string AdComponent::GetAppLanguage(const Args& args) {
    return m_CurrentGamePlatform->GetAppLanguage(args);
}
bool AdComponent::Quit(const Args& args) {
    return m_CurrentGamePlatform->Quit(args);
}

}  // namespace GameFramework
