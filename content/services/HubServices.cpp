/*
 * Provides the garage hub's navigation: each slot it puts into ScreenServices finds the state
 * machine, then pushes or sets a screen, and does nothing if there is no machine. The notice about
 * a new tool takes a longer path, since it may have to wait in a coroutine until no popup is open
 * and the gate allows it. The code also sets the ad platform factory and can build the publisher
 * layer's root object under a given parent.
 */
#include "content/services/HubServices.h"

#include <memory>

#include "content/services/JobStack.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "game/core/ScreenServices.h"
#include "game/core/StateMachineManager.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GarageConfig.h"
#include "game/economy/Tool.h"
#include "game/economy/UpgradesConfig.h"
#include "game/platform/AdComponent.h"
#include "game/platform/GameEntry.h"
#include "game/platform/PlatformDesktop.h"
#include "game/screens/endjob/FailureState.h"
#include "game/screens/garage/GarageState.h"
#include "game/screens/jobs/ChooseJobState.h"
#include "game/screens/kit/ToolAnnouncementGate.h"
#include "game/screens/popups/GenericPopupState.h"
#include "game/screens/popups/SettingsPopupState.h"
#include "game/screens/popups/WatchXAdsPopUpState.h"
#include "game/screens/workshop/OrderToolState.h"
#include "game/screens/workshop/PartsShopState.h"
#include "game/screens/workshop/ToolsShopState.h"
#include "game/ui/widgets/FindManager.h"

namespace content::services {

namespace {
using Common::Localization::TranslateText;
using Common::Managers::StateMachineManager;

// Can return null, so the slots below test the result before using it.
StateMachineManager* Machine() {
    return GameUI::FindManager<StateMachineManager>();
}

// Searches the whole stack and not just its top, because a popup covered by another screen is
// still in use.
bool PopupOnStack(const StateMachineManager* machine) {
    for (State* s : machine->stack())
        if (dynamic_cast<GenericPopupState*>(s) != nullptr) return true;
    return false;
}

// Pushes without checking anything; callers first make sure that no popup is open. The parameter
// carries functions that fill in the message and the buttons, so this code never handles the
// popup's widgets outside them.
void PushToolPopupNow(StateMachineManager* machine) {
    auto parameter = std::make_shared<GenericPopupStateStartParameter>();
    parameter->configureMessage = [](TranslateText* message) {
        message->translationKey = "tool.appear.info";
        message->defaultText = "新工具出现在你的车库里";
        message->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
    };
    parameter->configureLeftButton = [](eng::Button* button, TranslateText*) {
        // The notice needs one answer only, so the left button is hidden and the right one closes
        // the popup.
        button->gameObject()->SetActive(false);
    };
    parameter->configureRightButton = [machine](eng::Button* button, TranslateText* text) {
        button->onClick.Add([machine] { machine->PopState(); });
        text->translationKey = "ok";
        text->defaultText = "好";
        text->transformation = TranslateText::TransformationMode::FIRST_LETTER_UPPER;
    };
    machine->PushState<GenericPopupState>(parameter);
}

// A pending transition may be about to change the stack, so the answer is no until none is left.
// Then two things must hold: no generic popup anywhere on the stack, and an open gate for the
// current state of the machine.
bool MayAnnounceNow(const StateMachineManager* machine) {
    return machine->pendingTransitions() == 0 && !PopupOnStack(machine) &&
           ToolAnnouncementGate::IsOpen(*machine);
}

// Waits first and pushes second. If two notices are waiting and one of them opens its popup, the
// other finds a popup on the stack at its next test and goes on waiting.
eng::Task AnnounceWhenNoPopupIsOpen(StateMachineManager* machine) {
    co_await eng::WaitUntil([machine] { return MayAnnounceNow(machine); });
    PushToolPopupNow(machine);
}

// A tool announced while a popup is open (two deliveries arrived together) waits for it to close:
// the popup screen exists once, and a second push of it would leave the first without its UI. When it
// closes, the screen below must still be one that may show the announcement.
void PushToolAppearedPopup() {
    auto* machine = Machine();
    if (machine == nullptr) return;
    // The usual case shows the notice at once. A closed gate leads to the waiting path just as an
    // open popup does, so the notice is put off and not dropped.
    if (!PopupOnStack(machine) && ToolAnnouncementGate::IsOpen(*machine)) {
        PushToolPopupNow(machine);
        return;
    }
    // The coroutine is started on the machine itself, the same object whose pointer it keeps using
    // while it waits.
    machine->StartCoroutine(AnnounceWhenNoPopupIsOpen(machine));
}
}  // namespace

void InstallHubServices() {
    auto& s = ScreenServices::Get();
    s.pushWatchAdsPopup = [] {
        if (auto* m = Machine()) m->PushState<WatchXAdsPopUpState>();
    };
    s.isWatchAdsPopupCurrent = [] {
        auto* m = Machine();
        return m != nullptr && m->IsCurrentStateA<WatchXAdsPopUpState>();
    };
    s.pushToolAppearedPopup = PushToolAppearedPopup;
    s.setFailureState = [] {
        if (auto* m = Machine()) {
            // Done before the state changes, so that during a job SetState begins from the repair
            // overview and not from a shop or popup lying above it.
            CloseScreensAboveRepairOverview(*m);
            m->SetState<FailureState>();
        }
    };
    // The title's start: the hub with the job list open on top of it.
    s.enterGarageWithJobList = [] {
        if (auto* m = Machine()) {
            // The garage has to be set first so that the push lands on top of it. The stack then
            // ends with the garage and the job list above it, and closing the list leads back to
            // the garage.
            m->SetState<GarageState>();
            m->PushState<ChooseJobState>();
        }
    };
    // Searches the scene for the garage's configuration on each call, so nothing happens while no
    // garage is loaded.
    s.refreshGarageUpgrades = [] {
        if (auto* garage = eng::FindObjectOfType<Gameplay::GarageConfig>()) garage->UpdateGarageUpgrades();
    };
    s.pushPartsShop = [] {
        if (auto* m = Machine()) m->PushState<PartsShopState>();
    };
    s.pushToolsShop = [] {
        if (auto* m = Machine()) m->PushState<ToolsShopState>();
    };
    // Finds the tool by its exact name. The first match wins and ends the search; an unknown name
    // opens no screen, and null entries are skipped.
    s.pushOrderTool = [](const std::string& toolName) {
        auto* m = Machine();
        auto* upgrades = Gameplay::GameConfig::upgradesConfig.Get();
        if (m == nullptr || upgrades == nullptr) return;
        for (auto& tool : upgrades->toolsDetails)
            if (tool && tool->toolName == toolName) {
                auto parameter = std::make_shared<OrderToolStateStartParameter>();
                parameter->tool = tool.Get();
                m->PushState<OrderToolState>(parameter);
                return;
            }
    };
    s.pushSettingsPopup = [] {
        if (auto* m = Machine()) m->PushState<SettingsPopupState>();
    };
    // RegisterCoreScenes fills this slot with an equal factory, so keep the two in step.
    GameFramework::AdComponent::platformFactory = [] {
        return std::make_unique<GameFramework::PlatformDesktop>();
    };
}

// Builds the object under the given parent, so it belongs to that tree; the function of the same
// name in CoreScenes.cpp takes no parent and makes a root object.
void AddGameFramework(eng::Transform* parent) {
    auto* root = eng::GameObject::Create("Game Framework", parent);
    root->AddComponent<GameFramework::GameEntry>();
    auto* ad = root->AddComponent<GameFramework::AdComponent>();
    ad->m_CurrentPlatformType = GameFramework::AppPlatform::Pc;
}

}  // namespace content::services
