#pragma once
// The base of every screen: sets the shared background, overlay and top bar, plays an optional opening
// sound, offers the ad hooks, and, outside jobs, settles deliveries and announces newly owned tools.
#include <string>

#include "engine/platform/Prefs.h"
#include "game/core/ScreenServices.h"
#include "game/core/StateMachineManager.h"
#include "game/screens/kit/CommonUIManager.h"
#include "game/screens/kit/ToolAnnouncementGate.h"
#include "game/screens/kit/UIConnectedState.h"

// The sounds a screen can open with; the numbers match the game's sound list.
enum class ScreenSound { BUTTON_CLICK = 0, WINDOW_SLIDE_IN = 1 };

// Screens that run during a job derive from this marker (through GameplayState).
class InJobScreen {
public:
    virtual ~InJobScreen() = default;
};

template <class T>
class BaseUIState : public UIConnectedState<T>, public ToolAnnouncementGate {
public:
    bool playSoundOnStart = false;
    int playSoundOnStartSound = static_cast<int>(ScreenSound::WINDOW_SLIDE_IN);

    virtual bool hasBackground() const { return false; }
    virtual bool hasBackgroundOverlay() const { return true; }
    virtual TopBarController::TopBarMode topBarMode() const { return TopBarController::TopBarMode::Hidden; }
    virtual TopBarController::OnReturnTransition topBarOnReturnTransition() { return nullptr; }
    virtual bool canShowBanner() const { return true; }

    void StartState(StartParameterPtr parameter) override {
        UIConnectedState<T>::StartState(parameter);
        shownInterstitial = false;
        ResetCommonUI();
        if (playSoundOnStart) PlayGUISound(playSoundOnStartSound);
        if (canShowBanner()) AskGlobalBanner();
    }
    void UpdateState() override {
        UIConnectedState<T>::UpdateState();
        if (canShowBanner() && !shownInterstitial) AskGlobalBanner();
        if (dynamic_cast<const InJobScreen*>(this) == nullptr) {
            auto& services = ScreenServices::Get();
            if (services.settleDeliveries) services.settleDeliveries();
            // Not even marked as shown: the tool waits for the next screen that may announce it.
            if (ToolAnnouncementGate::IsOpen(*machine())) UpdateGarageUpgrades();
        }
    }
    void UnfreezeState() override {
        UIConnectedState<T>::UnfreezeState();
        ResetCommonUI();
    }

    void ResetCommonUI() {
        auto* ui = Common::Managers::Manager::Get<Common::Managers::CommonUIManager>();
        ui->SetTopBarMode(topBarMode());
        ui->SetTopBarBackTransition(topBarOnReturnTransition());
        ui->SetBackground(hasBackground(), hasBackgroundOverlay());
    }
    static void PlayGUISound(int gameSound) {
        auto& services = ScreenServices::Get();
        if (services.playGuiSound) services.playGuiSound(gameSound);
    }
    virtual bool CanShowAd(const std::string& contextId) {
        auto& services = ScreenServices::Get();
        return services.hasToShowAdForContext && services.hasToShowAdForContext(contextId);
    }
    void TryToShowAd() {
        auto& services = ScreenServices::Get();
        std::string contextId = services.adContextId ? services.adContextId(this) : "undefined";
        if (!CanShowAd(contextId)) return;
        shownInterstitial = true;
        if (services.reportAdShown) services.reportAdShown();
    }
    // Announces the first tool of the list not yet announced, once the player owns it.
    static void UpdateGarageUpgrades() {
        auto& services = ScreenServices::Get();
        if (!services.toolNames || !services.partCount) return;
        auto& prefs = eng::Prefs::Instance();
        std::vector<std::string> tools = services.toolNames();
        for (std::size_t i = 0; i < tools.size(); ++i) {
            std::string key = "tool.spawned." + std::to_string(i);
            if (prefs.GetInt(key, 0) == 1) continue;
            if (services.partCount(tools[i]) < 1) return;
            prefs.SetInt(key, 1);
            ShowUpgradeAppearedPopup();
            if (services.refreshGarageUpgrades) services.refreshGarageUpgrades();
            return;
        }
    }
    static void ShowUpgradeAppearedPopup() {
        auto& services = ScreenServices::Get();
        if (services.pushToolAppearedPopup) services.pushToolAppearedPopup();
    }

    bool shownInterstitial = false;

protected:
    static Common::Managers::StateMachineManager* machine() {
        return Common::Managers::Manager::Get<Common::Managers::StateMachineManager>();
    }

private:
    static void AskGlobalBanner() {
        // Asked and not acted on: banners are not shown by the screens themselves.
        auto& services = ScreenServices::Get();
        if (services.hasToShowGlobalBanner) (void)services.hasToShowGlobalBanner();
    }
};
