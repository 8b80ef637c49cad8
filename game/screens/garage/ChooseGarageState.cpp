/*
 * Rebuilds the garage panels from the config and sends each tap one of three ways: switch, buy or
 * earn coins. Ownership, balance and current garage live in GlobalData, while the panels are only
 * a picture of them, so a purchase ends by rebuilding the list. Switching swaps the garage scenes
 * and returns to the hub, where GarageState sets up its camera again.
 */
#include "game/screens/garage/ChooseGarageState.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/LoadAsync.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/model/game/ModelManager.h"
#include "game/model/modules/PricingModule.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/jobs/ShowPicture.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"

using Common::Localization::TranslateText;
using Gameplay::GlobalData;

TopBarController::OnReturnTransition ChooseGarageState::topBarOnReturnTransition() {
    return [] {
        machine()->PopState();
        machine()->SetState<GarageState>();
    };
}

// The price label, the check against the balance and the deduction all ask here, so they work from
// the same source.
int ChooseGarageState::GaragePrice(int index) {
    auto* model = Common::Managers::Manager::Get<Common::Managers::ModelManager>();
    return model != nullptr && model->pricing != nullptr ? model->pricing->GaragePrice(index) : 0;
}

void ChooseGarageState::StartState(StartParameterPtr parameter) {
    BaseUIState::StartState(parameter);
    connector()->onGarageClicked = [this](int i) { OnGarageClicked(i); };
    RefreshPanels();
}

void ChooseGarageState::RefreshPanels() {
    ChooseGarageStateConnector* ui = connector();
    auto* parent = ui != nullptr ? ui->garagePanelsParent.Get() : nullptr;
    auto* config = Gameplay::GameConfig::instance.Get();
    if (parent == nullptr || config == nullptr) return;
    // The children are gathered first because destroying one at once changes the list being
    // walked.
    std::vector<eng::GameObject*> old;
    for (auto* child : parent->children()) old.push_back(child->gameObject());
    for (auto* child : old) eng::Object::DestroyImmediate(child);
    for (int i = 0; i < static_cast<int>(config->garageDetails.size()); ++i) {
        int price = GaragePrice(i);
        // A free garage is unlocked for good the first time it is listed.
        if (price == 0) GlobalData::UnlockGarage(i);
        eng::GameObject* copy = ui->garagePanelTemplate->Instantiate(parent);
        copy->SetName("GaragePanel" + std::to_string(i));
        auto* item = copy->GetComponent<ChooseGarageItem>();
        ShowPicture(item->garageImage.Get(), config->garageDetails[static_cast<std::size_t>(i)].sprite);
        // Read after the free garage is unlocked above, so such a garage already shows as owned on
        // its first listing. Of the lock and the two badges exactly one is switched on: locked,
        // owned but not current, or current.
        const bool locked = GlobalData::LockedGarage(i), current = i == GlobalData::currentGarage();
        if (auto* lock = item->lockOverlay.Get()) lock->SetActive(locked);
        if (auto* owned = item->ownedBadge.Get()) owned->SetActive(!locked && !current);
        if (auto* here = item->currentBadge.Get()) here->SetActive(!locked && current);
        if (auto* text = item->price.Get()) text->SetText(std::to_string(price));
        // Each listener keeps its own copy of i, so a tap reports the panel it was added to. That
        // index is also the position in garageDetails.
        if (auto* button = item->button.Get())
            button->onClick.Add([ui, i] {
                if (ui->onGarageClicked) ui->onGarageClicked(i);
            });
    }
}

void ChooseGarageState::OnGarageClicked(int index) {
    // Ownership is tested before price, so an owned garage never asks for coins again. For a
    // locked one an equal balance is enough: at a price of 500, a player with 500 coins gets the
    // buy popup and one with 499 gets the adverts.
    if (!GlobalData::LockedGarage(index)) {
        SwitchTo(index);
        return;
    }
    if (GlobalData::coins() >= GaragePrice(index)) {
        ShowBuyPopup(index);
        return;
    }
    auto parameter = std::make_shared<WatchXAdsPopUpStateStartParameter>();
    parameter->doAfterWatchedAd = [] { machine()->PopState(); };
    machine()->PushState<WatchXAdsPopUpState>(parameter);
}

// The order matters. The old scene's name must be built before SetCurrentGarage, or the new garage
// would be the one unloaded: going from 1 to 2 unloads "Garage1" and loads "Garage2".
void ChooseGarageState::SwitchTo(int index) {
    std::vector<std::shared_ptr<eng::AsyncOperation>> operations;
    operations.push_back(
        eng::SceneManager::UnloadSceneAsync("Garage" + std::to_string(GlobalData::currentGarage())));
    // This destroys the old camera copy too, which is what makes GarageState::SetUpCamera build a
    // new one around the new garage's pivot.
    EndGameplay::ClearInitialScene();
    GlobalData::SetCurrentGarage(index);
    operations.push_back(eng::SceneManager::LoadSceneAsync("Garage" + std::to_string(index)));
    // Both scene operations are handed over together, and the hub is entered from the callback
    // because it needs the new garage's GarageConfig.
    LoadAsync::get()->Load([] { machine()->SetState<GarageState>(); }, operations);
}

void ChooseGarageState::ShowBuyPopup(int index) {
    auto parameter = std::make_shared<GenericPopupStateStartParameter>();
    parameter->configureMessage = [index](TranslateText* message) {
        message->translationKey = "choosegarage.buy";
        message->defaultText = "你想买这个车库吗 {0}$?";
        message->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
        // The price goes in through a visitor because the placeholder sits in the translated text,
        // which is not known here. At a price of 500 "{0}$" becomes "500$", and a translation
        // without "{0}" passes unchanged.
        message->AddVisitor([index](const std::string& text) {
            std::string out = text;
            if (auto at = out.find("{0}"); at != std::string::npos)
                out.replace(at, 3, std::to_string(GaragePrice(index)));
            return out;
        });
    };
    parameter->configureLeftButton = [](eng::Button* button, TranslateText* text) {
        text->translationKey = "cancel";
        text->defaultText = "取消";
        text->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
        button->onClick.Add([] { machine()->PopState(); });
    };
    parameter->configureRightButton = [this, index](eng::Button* button, TranslateText* text) {
        text->translationKey = "shop.buy";
        text->defaultText = "购买";
        text->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
        button->onClick.Add([this, index] {
            // The balance was compared when the popup opened and cannot change while it is open.
            GlobalData::SetCoins(GlobalData::coins() - GaragePrice(index));
            // Must come before RefreshPanels, which reads the lock to choose the overlay. Buying
            // does not move the player: the garage then shows as owned and takes another tap to
            // switch to.
            GlobalData::UnlockGarage(index);
            machine()->PopState();
            RefreshPanels();
        });
    };
    machine()->PushState<GenericPopupState>(parameter);
}
