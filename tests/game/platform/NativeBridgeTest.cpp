// The native service bridge: request handles, the receiver's replies, the platform objects' calls and
// the desktop's advert overlays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/ADManager.h"
#include "game/platform/AdComponent.h"
#include "game/platform/DesktopAdOverlay.h"
#include "game/platform/EventEx.h"
#include "game/platform/GameEntry.h"
#include "game/platform/MainButtonPanel.h"
#include "game/platform/PlatformAndroid.h"
#include "game/platform/PlatformDesktop.h"
#include "tests/support/LogCapture.h"

using namespace GameFramework;

namespace {

// Records every call the game makes into the platform, as the native side would receive it.
class RecordingPlatform : public AppPlatformBase {
public:
    // Static because the platform object is created inside the factory, where a test has no hold
    // on it; SetUp points it at the fixture's list.
    static inline std::vector<std::string>* calls = nullptr;

protected:
    // The fixed answer "7" gives operations with a numeric result something to convert, which is
    // how GetAppType comes to return 7.
    std::string Invoke(const std::string& method, const Args& args) override {
        calls->push_back(method + "(" + GetArgsStr(args) + ")");
        return "7";
    }
};

// Each test gets a new runtime and its own call list; the framework object is added only by the
// tests that need a platform behind the bridge.
class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingPlatform::calls = &calls;
        runtime = std::make_unique<eng::Runtime>();
        runtime->SetService<eng::Prefs>(&prefs);
    }
    void TearDown() override {
        // The factory is static and would otherwise carry over into the next test.
        AdComponent::platformFactory = nullptr;
        // Destroys the game objects while the prefs and the call list they may still use exist.
        runtime.reset();
    }
    // The layer's root object as the main scene holds it.
    AdComponent* MakeFramework(AdComponent::PlatformFactory factory, bool simulated = false) {
        // Set before the component is added, so that it is there whenever the component asks for
        // its platform.
        AdComponent::platformFactory = std::move(factory);
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* root = eng::GameObject::Create("Game Framework");
        root->AddComponent<GameEntry>();
        auto* ad = root->AddComponent<AdComponent>();
        ad->m_SimulatedRewards = simulated;
        return ad;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Iterate();
    }

    std::vector<std::string> calls;
    eng::Prefs prefs{""};
    std::unique_ptr<eng::Runtime> runtime;
};

TEST_F(NativeBridgeTest, TwoHandlesOnOneObjectHaveTheirOwnIdentifiersAndArePaidIndependently) {
    AdComponent* ad = MakeFramework([] { return std::make_unique<RecordingPlatform>(); });
    auto* owner = eng::GameObject::Create("Popup");
    std::vector<std::string> paid;
    EventEx::VedioEvent first(owner, [&](const std::string& id) { paid.push_back("first " + id); });
    EventEx::VedioEvent second(owner, [&](const std::string& id) { paid.push_back("second " + id); });
    std::string prefix = std::to_string(owner->GetInstanceID());
    // An identifier is the owner's instance id followed by a GUID of 36 characters: 32 hex digits
    // and four hyphens.
    ASSERT_EQ(first.id().size(), prefix.size() + 36);
    EXPECT_EQ(first.id().substr(0, prefix.size()), prefix);
    EXPECT_NE(first.id(), second.id()) << "the GUID part differs";

    first.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"ShowRewardedVideoAd(" + first.id() + ";)"});
    NativeMsgReceiver* receiver = ad->NativeMsgReceiver();
    ASSERT_NE(receiver, nullptr);
    // The replies come in the opposite order to the handles' creation, and the second handle was
    // never invoked: the receiver goes by identifier alone.
    EXPECT_TRUE(receiver->MsgProcess(second.id()));
    EXPECT_TRUE(receiver->MsgProcess(first.id()));
    EXPECT_TRUE(receiver->MsgProcess(first.id())) << "the registration stays: a second reward pays again";
    EXPECT_EQ(paid, (std::vector<std::string>{"second " + second.id(), "first " + first.id(),
                                              "first " + first.id()}));
}

TEST_F(NativeBridgeTest, EmptyOrUnknownRepliesAreLoggedAndPayNothing) {
    AdComponent* ad = MakeFramework([] { return std::make_unique<RecordingPlatform>(); });
    auto* owner = eng::GameObject::Create("Popup");
    int paid = 0;
    EventEx::VedioEvent handle(owner, [&](const std::string&) { ++paid; });
    testsupport::LogCapture log;
    NativeMsgReceiver* receiver = ad->NativeMsgReceiver();
    EXPECT_FALSE(receiver->MsgProcess(""));
    EXPECT_EQ(log.Find(eng::LogLevel::Warning, "发放奖励"), "发放奖励【null or empty】失败.");
    // Without this the next search could find the first warning again.
    log.Clear();
    EXPECT_FALSE(receiver->MsgProcess("12345"));
    EXPECT_EQ(log.Find(eng::LogLevel::Warning, "发放奖励"), "发放奖励12345失败.");
    EXPECT_EQ(paid, 0);
}

TEST_F(NativeBridgeTest, DestroyingTheOwnerRemovesItsRegistration) {
    AdComponent* ad = MakeFramework([] { return std::make_unique<RecordingPlatform>(); });
    auto* owner = eng::GameObject::Create("Popup");
    int paid = 0;
    EventEx::VedioEvent handle(owner, [&](const std::string&) { ++paid; });
    NativeMsgReceiver* receiver = ad->NativeMsgReceiver();
    EXPECT_TRUE(receiver->HasEvent(handle.id()));
    eng::Object::Destroy(owner);
    // Destroy takes effect only with the next frame. The handle itself is a local and lives on, so
    // its identifier can still be used below.
    Frames(1);
    EXPECT_FALSE(receiver->HasEvent(handle.id()));
    EXPECT_FALSE(receiver->MsgProcess(handle.id())) << "a late reply finds nothing to pay";
    EXPECT_EQ(paid, 0);
}

// The receiver works without the advert component. A refused duplicate leaves one registration,
// which is why the second removal finds nothing.
TEST_F(NativeBridgeTest, ReceiverRefusesEmptyAndDuplicateIdentifiers) {
    auto* receiver = eng::GameObject::Create("Game Framework")->AddComponent<NativeMsgReceiver>();
    EXPECT_FALSE(receiver->AddEvent("", [](const std::string&) {}));
    EXPECT_TRUE(receiver->AddEvent("a", [](const std::string&) {}));
    EXPECT_FALSE(receiver->AddEvent("a", [](const std::string&) {}));
    EXPECT_TRUE(receiver->RemoveEvent("a"));
    EXPECT_FALSE(receiver->RemoveEvent("a"));
}

TEST_F(NativeBridgeTest, ArgumentTextIsEachArgumentFollowedByASemicolon) {
    // No arguments at all give the marker 空, whereas a single empty argument gives just ";".
    EXPECT_EQ(AppPlatformBase::GetArgsStr({}), "空");
    EXPECT_EQ(AppPlatformBase::GetArgsStr({"id"}), "id;");
    EXPECT_EQ(AppPlatformBase::GetArgsStr({"a", "b"}), "a;b;");
}

// The test process has no Android activity, so the call fails; the failure ends in a warning and a
// false result instead of an exception.
TEST_F(NativeBridgeTest, AndroidCallWithoutAnActivityIsLoggedAndAnsweredFalse) {
    PlatformAndroid platform;
    testsupport::LogCapture log;
    EXPECT_FALSE(platform.ShowRewardedVideoAd({"42abc"}));
    EXPECT_EQ(
        log.Find(eng::LogLevel::Warning, "调用Android层"),
        "调用Android层参数为【42abc;】的方法【ShowRewardedVideoAd】时发生错误：no current Android activity");
}

TEST_F(NativeBridgeTest, OperationsCallTheirNativeMethodsAndTheButtonPanelReplacesItsListeners) {
    AdComponent* ad = MakeFramework([] { return std::make_unique<RecordingPlatform>(); });
    ADManager::ShowWhiteAd();
    ADManager::ShowBox();
    EXPECT_EQ(ad->GetAppType({}), 7);
    int stale = 0;
    eng::Button* buttons[4];
    {
        // The panel is added before its four slots are filled, so both happen within one
        // construction scope; its set-up must find the buttons already there.
        eng::Runtime::ConstructionScope scope(*runtime);
        auto* go = eng::GameObject::Create<eng::RectTransform>("Panel");
        auto* panel = go->AddComponent<MainButtonPanel>();
        eng::Handle<eng::Button>* slots[] = {&panel->PrivacyBtn, &panel->ContactUsBtn, &panel->MoreGameBtn,
                                             &panel->LogoutBtn};
        for (int i = 0; i < 4; ++i) {
            buttons[i] = eng::GameObject::Create<eng::RectTransform>("b", go->transform())
                             ->AddComponent<eng::Button>();
            // Added before the panel is set up, as a listener left over on the button would be;
            // pressing must no longer reach it.
            buttons[i]->onClick.Add([&] { ++stale; });
            *slots[i] = buttons[i];
        }
    }
    for (auto* b : buttons) b->Press();
    EXPECT_EQ(stale, 0) << "earlier listeners are cleared";
    // ShowBox passes one empty argument, hence "(;)" where the others show 空. The last four
    // entries follow the order of the slots: privacy, contact, more games, logout.
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowInterstitialAd(空)", "BaoXiang(;)", "GetAppType(空)",
                                               "PrivacyPolicy(空)", "ShowContact(空)", "MoreWonderful(空)",
                                               "CleanPackageData(空)"}));
}

TEST_F(NativeBridgeTest, DesktopVideoDeliversItsIdentifierAfterTheCountdownAndClosingForfeits) {
    MakeFramework([] { return std::make_unique<PlatformDesktop>(); });
    auto* owner = eng::GameObject::Create("Popup");
    int paid = 0;
    EventEx::VedioEvent handle(owner, [&](const std::string&) { ++paid; });

    handle.Invoke();
    ASSERT_NE(DesktopAdOverlay::current(), nullptr);
    EXPECT_EQ(DesktopAdOverlay::current()->kind(), DesktopAdOverlay::Kind::RewardedVideo);
    // At 60 frames a second this is 2 s of video, still unpaid. The 70 frames below bring it to
    // about 3.2 s, by which time the platform has delivered the identifier itself, with no call to
    // MsgProcess here.
    Frames(60 * 2);
    EXPECT_EQ(paid, 0) << "not before the video ends";
    Frames(70);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(DesktopAdOverlay::current(), nullptr);

    handle.Invoke();
    // Half a second in, well before the end of the video.
    Frames(30);
    auto* close = eng::FindGameObject("adCloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<eng::Button>()->Press();
    // Four more seconds, longer than the whole video, so a countdown still running after the close
    // would show up as a second payment.
    Frames(60 * 4);
    EXPECT_EQ(paid, 1) << "closing early forfeits the reward";
}

TEST_F(NativeBridgeTest, DesktopInterstitialClosesByItselfOrAtOnce) {
    MakeFramework([] { return std::make_unique<PlatformDesktop>(); });
    ADManager::ShowWhiteAd();
    ASSERT_NE(DesktopAdOverlay::current(), nullptr);
    EXPECT_EQ(DesktopAdOverlay::current()->kind(), DesktopAdOverlay::Kind::Interstitial);
    // Five frames more than the advert's length, so the check does not hang on the exact frame in
    // which it closes.
    Frames(static_cast<int>(60 * DesktopAdOverlay::INTERSTITIAL_SECONDS) + 5);
    EXPECT_EQ(DesktopAdOverlay::current(), nullptr);
    ADManager::ShowWhiteAd();
    Frames(1);
    eng::FindGameObject("adCloseButton")->GetComponent<eng::Button>()->Press();
    // One frame is enough for the overlay to go after the press, long before its own time is up.
    Frames(1);
    EXPECT_EQ(DesktopAdOverlay::current(), nullptr);
}

}  // namespace
