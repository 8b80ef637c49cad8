#include "game/screens/testdrive/TestDrivePopupState.h"

#include <string>

#include "game/economy/GlobalData.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/PricingModule.h"
#include "game/screens/kit/LoadLevelState.h"
#include "game/screens/testdrive/TestDriveState.h"
#include "game/screens/testdrive/WorkshopLinks.h"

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
        label->ClearVisitors();
        label->AddVisitor([price](const std::string& text) {
            std::string out = text;
            for (auto at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + price.size()))
                out.replace(at, 3, price);
            return out;
        });
    }
    ui->onAnalysisButton = [this] { OnAnalysis(); };
    ui->onTestDriveButton = [this] { OnTestDrive(); };
}

void TestDrivePopupState::OnAnalysis() {
    auto& links = WorkshopLinks::Get();
    const int price = analizePrice;
    if (GlobalData::coins() < price) {
        // The ad credits its coins first; the price is then charged without a second balance check.
        if (!links.pushWatchAdsPopup) return;
        links.pushWatchAdsPopup([price] {
            auto& l = WorkshopLinks::Get();
            if (l.popState) l.popState();
            GlobalData::SetCoins(GlobalData::coins() - price);
            if (l.pushAnalysisResults) l.pushAnalysisResults();
        });
        return;
    }
    GlobalData::SetCoins(GlobalData::coins() - price);
    if (links.pushAnalysisResults) links.pushAnalysisResults();
}

void TestDrivePopupState::OnTestDrive() {
    LoadAsync::get()->Load<TestDriveState>();
}
