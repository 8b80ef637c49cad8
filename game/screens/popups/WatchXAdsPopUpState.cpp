/*
 * Offers a reward for watching a video. The unlock button only invokes the request handle; the
 * reward is handled when that handle calls back, which credits coins in the default behaviour,
 * counts the video and then runs the caller's follow-up. The coin amount is read from the pricing
 * model twice, once for the text and once for the payment.
 */
#include "game/screens/popups/WatchXAdsPopUpState.h"

#include <memory>

#include "engine/platform/Prefs.h"
#include "game/core/FindManager.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GlobalData.h"
#include "game/localization/TranslateText.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/PricingModule.h"
#include "game/screens/kit/CommonUIManager.h"
#include "game/telemetry/StatsManager.h"

// With the default behaviour the coins are paid by this screen, so the callback is for what comes
// after them and need not credit them itself.
void WatchXAdsPopUpState::Show(std::function<void()> doAfterWatchedAd) {
    auto parameter = std::make_shared<WatchXAdsPopUpStateStartParameter>();
    parameter->behaviour = WatchAdsBehaviour::DEFAULT;
    parameter->doAfterWatchedAd = std::move(doAfterWatchedAd);
    if (auto* m = Common::Managers::FindManager<Common::Managers::StateMachineManager>())
        m->PushState<WatchXAdsPopUpState>(parameter);
}

void WatchXAdsPopUpStateConnector::Awake() {
    if (auto* b = returnButton.Get())
        b->onClick.Add([this] {
            if (onReturnButtonClicked) onReturnButtonClicked();
        });
    if (auto* b = unlockButton.Get())
        b->onClick.Add([this] {
            if (onUnlockButtonClicked) onUnlockButtonClicked();
        });
}

// Can be called more than once: StartState calls it directly, and the check keeps the handle that
// already exists.
void WatchXAdsPopUpState::Start() {
    // One request handle for the life of the screen; every video it asks for pays through it.
    if (!_event)
        _event = std::make_unique<GameFramework::EventEx::VedioEvent>(
            gameObject(), [this](const std::string& args) { OnRewarded(args); });
}

// Gives 0 when the model or its pricing is missing.
int WatchXAdsPopUpState::CoinsForAd() {
    auto* model = Common::Managers::Manager::Get<Common::Managers::ModelManager>();
    return model != nullptr && model->pricing != nullptr ? model->pricing->CoinsForAd() : 0;
}

void WatchXAdsPopUpState::StartState(StartParameterPtr parameter) {
    startParameter = StartParameterAs<WatchXAdsPopUpStateStartParameter>(parameter);
    BaseUIState::StartState(parameter);
    Start();  // the handle may be needed before the component's own first frame
    WatchXAdsPopUpStateConnector* ui = connector();
    ui->onUnlockButtonClicked = [this] { OnUnlock(); };
    ui->onReturnButtonClicked = [] { machine()->PopState(); };
    // An absent parameter is replaced by a default one, so the code below can read it without
    // checking.
    if (startParameter == nullptr) startParameter = std::make_shared<WatchXAdsPopUpStateStartParameter>();
    shownCoins = CoinsForAd();
    eng::Text* text = ui->watchAdToGetCoinsText.Get();
    // The buttons are connected by now, so a layout without this text still has a working popup.
    if (text == nullptr) return;
    if (startParameter->behaviour == WatchAdsBehaviour::DEFAULT)
        if (auto* translated = text->GetComponent<Common::Localization::TranslateText>()) {
            int shown = shownCoins;
            // The visitor carries the number by value and puts it in place of the first "{0}",
            // three characters long. With 50 coins, "Get {0} coins" becomes "Get 50 coins"; a text
            // without the mark passes through unchanged.
            translated->AddVisitor([shown](const std::string& s) {
                std::string out = s;
                if (auto at = out.find("{0}"); at != std::string::npos)
                    out.replace(at, 3, std::to_string(shown));
                return out;
            });
        }
    // A custom text replaces the translated one in any behaviour. The translating component is
    // switched off first so that the two do not compete for the same label.
    if (startParameter->customText && !startParameter->customText->empty()) {
        if (auto* translated = text->GetComponent<Common::Localization::TranslateText>())
            translated->SetEnabled(false);
        text->SetText(*startParameter->customText);
    }
}

void WatchXAdsPopUpState::OnUnlock() {
    if (_event) _event->Invoke();
}

void WatchXAdsPopUpState::OnRewarded(const std::string&) {
    auto parameter = startParameter;  // the follow-up may pop this screen
    // A behaviour other than the default pays no coins here and leaves the reward to the
    // follow-up, while the counting below applies to both.
    if (parameter == nullptr || parameter->behaviour == WatchAdsBehaviour::DEFAULT) {
        // Read again: the reward credited is the model's value now, not the one shown.
        Gameplay::GlobalData::AddCoins(CoinsForAd());
        if (auto* ui = Common::Managers::Manager::Get<Common::Managers::CommonUIManager>())
            ui->RefreshTopBarCoins(true);
    }
    auto& prefs = eng::Prefs::Instance();
    prefs.SetInt(WATCHED_ADS_KEY, prefs.GetInt(WATCHED_ADS_KEY, 0) + 1);
    if (auto* stats = Common::Managers::FindManager<Common::Managers::StatsManager>()) {
        stats->AdShown();
        stats->RewardedAdShown();
    }
    // Comes last, so the follow-up finds the coins and the count already updated. The local
    // pointer keeps the callback alive while it runs.
    if (parameter != nullptr && parameter->doAfterWatchedAd) parameter->doAfterWatchedAd();
}
