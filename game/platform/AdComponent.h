/*
 * Declares a component that holds deployment settings beside the two objects its calls depend on,
 * the platform and the reply receiver. Both are filled in by Awake, so their accessors return null
 * before that. The settings are plain values with defaults; the service methods share one argument
 * list type and pass it on to the platform object.
 */
#pragma once
// The advert slot of the publisher layer: deployment flags, the platform object every service call
// goes through, and the receiver of the native side's replies.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "game/platform/GameFrameworkComponent.h"
#include "game/platform/IPlatform.h"
#include "game/platform/NativeMsgReceiver.h"

namespace GameFramework {

enum class AppPlatform { Pc = 0, Android = 1, Ios = 2 };
// The values are explicit because Awake logs them as numbers: Hw appears as 100 and W4399 as 117.
enum class GamePlatform {
    Hw = 100,
    HwOverseas = 101,
    Oppo = 102,
    Vivo = 103,
    Google = 104,
    Toutiao = 105,
    Xm = 106,
    Mz = 107,
    HwQg = 108,
    OppoQg = 109,
    VivoQg = 110,
    Qq = 111,
    Wx = 112,
    Bilibili = 113,
    Zfb = 114,
    BdQg = 115,
    TtoQg = 116,
    W4399 = 117
};

class AdComponent : public GameFrameworkComponent {
public:
    using PlatformFactory = std::function<std::unique_ptr<IPlatform>()>;
    // How the platform object is made; none makes the Android one. A desktop build installs its own.
    static PlatformFactory platformFactory;

    bool m_IsWhitePackage = false;
    // This and the game platform below are logged by Awake but do not choose the platform object;
    // platformFactory does that.
    AppPlatform m_CurrentPlatformType = AppPlatform::Android;
    GamePlatform m_CurrentGamePlatformType = GamePlatform::Hw;
    // When set, ShowRewardedVideoAd pays the reward itself through the receiver, whatever the
    // platform answered.
    bool m_SimulatedRewards = false;
    bool m_RewardIconEnable = true;
    bool m_IsNeedMuteSound = false;

    bool IsWhitePackage() const { return m_IsWhitePackage; }
    bool SimulatedRewards() const { return m_SimulatedRewards; }
    bool RewardIconEnable() const { return m_RewardIconEnable; }
    bool IsNeedMuteSound() const { return m_IsNeedMuteSound; }
    GamePlatform CurrentGamePlatformType() const { return m_CurrentGamePlatformType; }
    AppPlatform CurrentAppPlatform() const { return m_CurrentPlatformType; }
    // Changes the stored value alone; a platform object already made stays in use.
    void SetCurrentAppPlatform(AppPlatform p) { m_CurrentPlatformType = p; }
    // The component keeps ownership, so callers must not delete the pointer or hold it beyond the
    // component's life.
    IPlatform* CurrentGamePlatform() const { return m_CurrentGamePlatform.get(); }
    // Inside this class the method's name hides the type of the same name, hence the namespace
    // before the type.
    GameFramework::NativeMsgReceiver* NativeMsgReceiver() const { return m_NativeMsgReceiver.Get(); }

    bool ShowRewardedVideoAd(const Args& args);
    bool ShowInterstitialAd(const Args& args);
    bool ShowInterstitialVideoAd(const Args& args);
    bool ShowFullScreenAd(const Args& args);
    bool ShowBannerAd(const Args& args);
    bool ShowAutoNative(const Args& args);
    bool ShowOpenReward(const Args& args);
    bool BaoXiang(const Args& args);
    bool MoreWonderful(const Args& args);
    bool ContactCustomerService(const Args& args);
    bool PrivacyPolicy(const Args& args);
    bool CleanPackageData(const Args& args);
    int GetAppType(const Args& args);
    std::string GetAppLanguage(const Args& args);
    bool Quit(const Args& args);

protected:
    void Awake() override;

private:
    std::unique_ptr<IPlatform> m_CurrentGamePlatform;
    // A handle and not an owner: the receiver belongs to its scene object, which may be a
    // different one from this component's.
    eng::Handle<GameFramework::NativeMsgReceiver> m_NativeMsgReceiver;
};

}  // namespace GameFramework
