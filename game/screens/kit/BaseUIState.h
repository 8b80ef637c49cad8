#pragma once
// The base of every screen: sets the shared background, overlay and top bar, plays an optional opening
// sound, offers the ad hooks, and, outside jobs, settles deliveries and announces newly owned tools.
#include <string>

#include "game/core/StateMachineManager.h"
#include "game/screens/kit/BaseUIStateShared.h"
#include "game/screens/kit/CommonUIManager.h"
#include "game/screens/kit/InJobScreen.h"
#include "game/screens/kit/ToolAnnouncementGate.h"
#include "game/screens/kit/UIConnectedState.h"

// The sounds a screen can open with; the numbers match the game's sound list.
enum class ScreenSound { BUTTON_CLICK = 0, WINDOW_SLIDE_IN = 1 };

template <class T>
class BaseUIState : public UIConnectedState<T>, public ToolAnnouncementGate, public BaseUIStateShared {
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
            SettleDeliveries();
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
    virtual bool CanShowAd(const std::string& contextId) { return HasToShowAdForContext(contextId); }
    void TryToShowAd() {
        if (!CanShowAd(AdContextId(this))) return;
        shownInterstitial = true;
        ReportAdShown();
    }

    bool shownInterstitial = false;

protected:
    static Common::Managers::StateMachineManager* machine() {
        return Common::Managers::Manager::Get<Common::Managers::StateMachineManager>();
    }
};
