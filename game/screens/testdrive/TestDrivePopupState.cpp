/*
 * Offers the analysis for coins, or a test drive that costs none. Awake wires the buttons to
 * callbacks that StartState fills in, so a click before that does nothing. The price is read once
 * per opening, and both the label and the charge use that value.
 */
#include "game/screens/testdrive/TestDrivePopupState.h"

#include <string>

#include "game/economy/GlobalData.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/PricingModule.h"
#include "game/screens/kit/LoadLevelState.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/screens/workshop/AnalysisResultsState.h"

using namespace Gameplay;

void TestDrivePopupStateConnector::Awake() {
    if (auto* b = analysisButton.Get())
        b->onClick.Add([this] {
            if (onAnalysisButton) onAnalysisButton();
        });
    if (auto* b = testDriveButton.Get())
        b->onClick.Add([this] {
            if (onTestDriveButton) onTestDriveButton();
        });
}

void TestDrivePopupState::StartState(StartParameterPtr parameter) {
    GameplayState::StartState(parameter);
    analizePrice = Common::Managers::Manager::Get<Common::Managers::ModelManager>()->pricing->AnalizePrice();
    TestDrivePopupStateConnector* ui = connector();
    if (auto* label = ui->analysisButtonText.Get()) {
        const std::string price = std::to_string(analizePrice);
        // Without this a reopened popup would stack its visitors, and the oldest would fill in {0}
        // with the old price.
        label->ClearVisitors();
        label->AddVisitor([price](const std::string& text) {
            std::string out = text;
            // The search goes on behind the inserted price, so inserted text is not scanned again.
            for (auto at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + price.size()))
                out.replace(at, 3, price);
            return out;
        });
    }
    ui->onAnalysisButton = [this] { OnAnalysis(); };
    ui->onTestDriveButton = [this] { OnTestDrive(); };
}

void TestDrivePopupState::OnAnalysis() {
    const int price = analizePrice;
    // A balance equal to the price is enough: 100 coins at a price of 100 leave 0.
    if (GlobalData::coins() < price) {
        // The ad credits its coins first; the price is then charged without a second balance check.
        WatchXAdsPopUpState::Show([price] {
            // Takes the ad popup off first, so that the results do not open on top of it.
            machine()->PopState();
            GlobalData::SetCoins(GlobalData::coins() - price);
            machine()->PushState<AnalysisResultsState>();
        });
        return;
    }
    GlobalData::SetCoins(GlobalData::coins() - price);
    machine()->PushState<AnalysisResultsState>();
}

void TestDrivePopupState::OnTestDrive() {
    LoadAsync::get()->Load<TestDriveState>();
}
