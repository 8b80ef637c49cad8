/*
 * Shows two advice pages one at a time by switching their objects on and off, then leaves for the
 * tool shop. The connector's buttons run the callbacks that StartState stores on it.
 */
#include "game/screens/endjob/TutorialSuccessState.h"

#include "engine/core/GameObject.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/workshop/ToolsShopState.h"

void TutorialSuccessStateConnector::Awake() {
    if (auto* b = okButton.Get())
        b->onClick.Add([this] {
            if (onOkButton) onOkButton();
        });
    if (auto* b = buyToolsButton.Get())
        b->onClick.Add([this] {
            if (onBuyToolsButton) onBuyToolsButton();
        });
}

// Both pages are set explicitly, because OnNextPage leaves them the other way round.
void TutorialSuccessState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    TutorialSuccessStateConnector* ui = connector();
    if (auto* p = ui->firstPage.Get()) p->SetActive(true);
    if (auto* p = ui->secondPage.Get()) p->SetActive(false);
    ui->onOkButton = [this] { OnNextPage(); };
    ui->onBuyToolsButton = [] { OnBuyTools(); };
}

void TutorialSuccessState::OnNextPage() {
    TutorialSuccessStateConnector* ui = connector();
    if (auto* p = ui->firstPage.Get()) p->SetActive(false);
    if (auto* p = ui->secondPage.Get()) p->SetActive(true);
}

void TutorialSuccessState::OnBuyTools() {
    // The hub is set first and the shop pushed second, so the shop lies on top of the garage and
    // closing it uncovers the hub.
    EndGameplay::GoBackToGarage([] {
        machine()->SetState<GarageState>();
        machine()->PushState<ToolsShopState>();
    });
}
