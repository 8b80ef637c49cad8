/*
 * Fills two shared tables of callbacks, ScreenServices and WorkshopExits, through which the shops,
 * popups, job details, success screen and garage are reached. InstallWorkshopServices is the entry
 * point and has to run before those callbacks are used; the exits are installed as its last step.
 * A callback that changes the screen looks up the state machine when it is called, and the job
 * clock likewise reads the current job at that moment, so neither has to exist at installation.
 */
#include "content/services/WorkshopServices.h"

#include <memory>

#include "content/services/JobStack.h"
#include "engine/core/Layers.h"
#include "game/core/ScreenServices.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/economy/UpgradesConfig.h"
#include "game/screens/endjob/EndGameplay.h"
#include "game/screens/endjob/SuccessState.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/jobs/JobDetailsState.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/screens/workshop/OrderToolState.h"
#include "game/screens/workshop/PartsShopState.h"
#include "game/screens/workshop/ToolsShopState.h"
#include "game/screens/workshop/WorkshopExits.h"
#include "game/ui/widgets/FindManager.h"

namespace content::services {

namespace {
using Common::Localization::TranslateText;
using Common::Managers::StateMachineManager;
using Gameplay::WorkshopPopup;

// The layer of the car's parts: taps are cast against it alone.
constexpr int NO_COLLIDE_LAYER = 8;

// The result can be null, so callers test it before use. It is looked up on each call and not
// kept, so no caller holds a pointer to an old machine.
StateMachineManager* Machine() {
    return GameUI::FindManager<StateMachineManager>();
}

// Turns one optional button description into the callback that sets up the real button. The
// description is moved into the callback, which therefore does not depend on the popup it came
// from. An absent description hides the button.
GenericPopupStateStartParameter::ButtonConfiguration Configure(std::optional<WorkshopPopup::Button> b) {
    return [b = std::move(b)](eng::Button* button, TranslateText* text) {
        if (!b) {
            button->gameObject()->SetActive(false);
            return;
        }
        text->translationKey = b->key;
        text->defaultText = b->defaultText;
        text->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
        auto onClick = b->onClick;
        // The listener captures its own copy of the handler, because a click can come after the
        // configuring callback is gone. An empty handler is skipped, since calling an empty
        // std::function throws.
        button->onClick.Add([onClick] {
            if (onClick) onClick();
        });
    };
}

void InstallExits() {
    auto& exits = Gameplay::WorkshopExits::Get();
    exits.pushJobDetails = [](std::function<void()> onReturn) {
        auto parameter = std::make_shared<JobDetailsStateStartParameter>();
        parameter->showAcceptButton = false;
        // Both ways out of the screen run the same callback, so the caller resumes whichever one
        // is taken.
        parameter->onAccept = onReturn;
        parameter->onReturn = onReturn;
        if (auto* m = Machine()) m->PushState<JobDetailsState>(parameter);
    };
    exits.setSuccess = [](bool goToTutorialSuccess) {
        auto parameter = std::make_shared<SuccessStateStartParameter>();
        parameter->goToTutorialSuccess = goToTutorialSuccess;
        if (auto* m = Machine()) {
            // The pops have to be queued before SetState. With a shop and a popup above the
            // overview, those two go first and SetState then replaces the overview, not the popup.
            CloseScreensAboveRepairOverview(*m);
            m->SetState<SuccessState>(parameter);
        }
    };
    exits.pushGenericPopup = PushWorkshopPopup;
    exits.goBackToGarage = [] {
        // Without a machine only the closing is skipped; the return to the garage below still
        // runs.
        if (auto* m = Machine()) CloseScreensAboveRepairOverview(*m);
        EndGameplay::GoBackToGarage();
    };
    exits.pushWatchAdsPopup = PushWatchAdsPopup;
    exits.setGarageState = [] {
        if (auto* m = Machine()) m->SetState<GarageState>();
    };
}
}  // namespace

void PushWorkshopPopup(WorkshopPopup popup) {
    auto parameter = std::make_shared<GenericPopupStateStartParameter>();
    parameter->configureMessage = [key = popup.messageKey, text = popup.messageDefault,
                                   mode = popup.messageMode](TranslateText* t) {
        t->translationKey = key;
        t->defaultText = text;
        t->transformation = mode;
    };
    parameter->configureLeftButton = Configure(popup.left);
    parameter->configureRightButton = Configure(popup.right);
    if (auto* m = Machine()) m->PushState<GenericPopupState>(parameter);
}

void PushWatchAdsPopup(std::function<void()> doAfterWatchedAd) {
    auto parameter = std::make_shared<WatchXAdsPopUpStateStartParameter>();
    parameter->behaviour = WatchAdsBehaviour::DEFAULT;
    parameter->doAfterWatchedAd = std::move(doAfterWatchedAd);
    if (auto* m = Machine()) m->PushState<WatchXAdsPopUpState>(parameter);
}

void InstallWorkshopServices() {
    if (eng::LayerMask::NameToLayer("NoCollide") < 0)
        eng::LayerMask::SetLayerName(NO_COLLIDE_LAYER, "NoCollide");
    auto& s = ScreenServices::Get();
    // The job clock of the in-job screens: the current job's limit, from the game time it was accepted at.
    s.jobTimeLimitSeconds = [] {
        auto& job = Gameplay::GlobalData::currentJob;
        // No current job gives 0, which a caller cannot tell from a job whose limit is 0.
        return job ? job->timeLimitInSeconds : 0.0f;
    };
    s.jobStartTime = [] {
        auto& job = Gameplay::GlobalData::currentJob;
        return job ? job->jobsStartTime : 0.0f;
    };
    s.pushPartsShop = [] {
        if (auto* m = Machine()) m->PushState<PartsShopState>();
    };
    s.pushToolsShop = [] {
        if (auto* m = Machine()) m->PushState<ToolsShopState>();
    };
    s.pushOrderTool = [](const std::string& toolName) {
        auto* upgrades = Gameplay::GameConfig::upgradesConfig.Get();
        auto* m = Machine();
        if (upgrades == nullptr || m == nullptr) return;
        // The first entry with this name wins and ends the search, so a duplicate cannot push a
        // second screen. Null entries are passed over, and an unknown name opens nothing.
        for (auto& tool : upgrades->toolsDetails)
            if (tool && tool->toolName == toolName) {
                auto parameter = std::make_shared<OrderToolStateStartParameter>();
                parameter->tool = tool.Get();
                m->PushState<OrderToolState>(parameter);
                return;
            }
    };
    InstallExits();
}

}  // namespace content::services
